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

procedure TBytes.Low; // 	
 !"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz|~
procedure TBytes.High; { €‚ƒ„…†‡ˆ‰Š‹Œ‘’“”•–—˜™š›œŸ ¡¢£¤¥¦§¨©ª«¬­®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏĞÑÒÓÔÕÖ×ØÙÚÛÜİŞßàáâãäåæçèéêëìíîïğñòóôõö÷øùúûüışÿ }

end.
