{ A procedure call gives no value: an expression that ends unassigned raises error 103
  "Expression expected" at the token that ends it. }
begin
  Result := Log('called');
end;
--- expect
log called
error 103: Expression expected but ';' found
