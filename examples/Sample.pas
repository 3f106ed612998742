unit Sample;

{ A small address book form: the list of contacts on the left, the
  details of the selected contact on the right. }

interface

uses
  SysUtils, WinTypes, WinProcs, Messages, Classes, Graphics, Controls,
  Forms, Dialogs, StdCtrls, ExtCtrls;

type
  TContact = class(TObject)
  private
    FName: string;
    FPhone: string;
  public
    constructor Create(const AName, APhone: string);
    destructor Destroy; override;
    function Display: string;
    property Name: string read FName;
    property Phone: string read FPhone;
  end;

  TAddressForm = class(TForm)
    ListContacts: TListBox;
    EditName: TEdit;
    EditPhone: TEdit;
    ButAdd: TButton;
    ButDelete: TButton;
    procedure FormCreate(Sender: TObject);
    procedure FormDestroy(Sender: TObject);
    procedure ButAddClick(Sender: TObject);
    procedure ButDeleteClick(Sender: TObject);
    procedure ListContactsClick(Sender: TObject);
  private
    FContacts: TList;
    procedure ShowContact(Index: Integer);
    function FindContact(const AName: string): Integer;
  end;

var
  AddressForm: TAddressForm;

implementation

{$R *.DFM}

const
  NoPhone = '(none)';

{ TContact }

constructor TContact.Create(const AName, APhone: string);
begin
  inherited Create;
  FName := AName;
  if APhone = '' then
    FPhone := NoPhone
  else
    FPhone := APhone;
end;

destructor TContact.Destroy;
begin
  inherited Destroy;
end;

function TContact.Display: string;
begin
  Result := FName + ' - ' + FPhone;
end;

{ TAddressForm }

procedure TAddressForm.FormCreate(Sender: TObject);
begin
  FContacts := TList.Create;
end;

procedure TAddressForm.FormDestroy(Sender: TObject);
var
  I: Integer;
begin
  for I := 0 to FContacts.Count - 1 do
    TContact(FContacts[I]).Free;
  FContacts.Free;
end;

function TAddressForm.FindContact(const AName: string): Integer;
var
  I: Integer;
begin
  Result := -1;
  for I := 0 to FContacts.Count - 1 do
    if CompareText(TContact(FContacts[I]).Name, AName) = 0 then
    begin
      Result := I;
      Exit;
    end;
end;

procedure TAddressForm.ButAddClick(Sender: TObject);

  { Trims the edit's text and says whether anything is left. }
  function Filled(Edit: TEdit): Boolean;
  begin
    Edit.Text := Trim(Edit.Text);
    Filled := Edit.Text <> '';
  end;

var
  Contact: TContact;
begin
  if not Filled(EditName) then
  begin
    MessageDlg('Please enter a name.', mtWarning, [mbOK], 0);
    Exit;
  end;
  if FindContact(EditName.Text) >= 0 then
    Exit;
  Contact := TContact.Create(EditName.Text, EditPhone.Text);
  FContacts.Add(Contact);
  ListContacts.Items.Add(Contact.Display);
end;

procedure TAddressForm.ButDeleteClick(Sender: TObject);
var
  Index: Integer;
begin
  Index := ListContacts.ItemIndex;
  if Index < 0 then Exit;
  try
    TContact(FContacts[Index]).Free;
    FContacts.Delete(Index);
  finally
    ListContacts.Items.Delete(Index);
  end;
end;

procedure TAddressForm.ListContactsClick(Sender: TObject);
begin
  ShowContact(ListContacts.ItemIndex);
end;

procedure TAddressForm.ShowContact(Index: Integer);
var
  Shown: record
    Name, Phone: string;
  end;
begin
  if Index < 0 then
    Exit;
  Shown.Name := TContact(FContacts[Index]).Name;
  Shown.Phone := TContact(FContacts[Index]).Phone;
  case Length(Shown.Phone) of
    0: EditPhone.Text := NoPhone;
  else
    EditPhone.Text := Shown.Phone;
  end;
  EditName.Text := Shown.Name;
end;

{ Kept for the old import code:
  procedure ImportContacts(const FileName: string);
  reads a comma separated file. }

function PhoneDigits(const Phone: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(Phone) do
    if Phone[I] in ['0'..'9'] then
      Result := Result + Phone[I];
end;

end.
