unit Fixture;
interface
procedure Hidden;
implementation

procedure TForm1.FormCreate(Sender: TObject);
begin
end;

function TFORM1.Count	(A: Integer): Integer; { path C:\units }
  procedure Inner;
  begin
  end;
begin
  Result := 0;
end;

constructor TMixä.Create; { odd  bytes  }
begin
end;

destructor TOther.Destroy;
begin end; { a lone line feed }

end.
