{ A bare raise outside any handler stops the script with error 4. }
begin
  raise;
end;
--- expect
error 4: Re-raising an exception only allowed in exception handler
