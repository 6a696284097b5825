var s: string;
begin
  s := 'x';
  try
    while True do s := s + s;
  except
  end;
  try
    s := Format('%*d', [2000000000, 1]);
  except
  end;
end;
