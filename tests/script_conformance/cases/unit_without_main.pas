unit NoMain;
{ A unit without main is read completely, then error 55. }
procedure Helper;
begin
end;
end.
--- expect
error 55: Function 'main' undefined
