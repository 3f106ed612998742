unit Nested;
implementation
procedure Outer;
  procedure Inner;
  begin
  end;
begin
  asm
    nop
  end;
  try
  except
  end;
end;
type TRec = record a: Integer; end;
end.
