unit Small;
interface
implementation
procedure TForm1.FormCreate(Sender: TObject);
begin
  { a comment with procedure X; }
end;
function TFoo.GetCount: Integer;
begin
  case X of
    1: ;
  end;
end;
constructor TFoo.Create;
begin
end;
destructor TFoo.Destroy;
begin
end;
end.
