unit U;
interface
function F(a, b: integer): integer;
implementation
function F(a, b: integer): integer;
begin
  case a of 1: Result := b; else Result := (a div b) mod 3 end;
end;
function G: integer;
begin
  try raise; except on E: Exception do ; end
