VERSION 5.00
Begin VB.Form frmJournal 
   BorderStyle     =   1  'Fixed Single
   Caption         =   "Quillet Journal"
   ClientHeight    =   4620
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   6810
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   ScaleHeight     =   4620
   ScaleWidth      =   6810
   StartUpPosition =   2  'CenterScreen
   Begin Quillet.ctlInkGauge InkGauge1 
      Height          =   375
      Left            =   120
      TabIndex        =   4
      Top             =   4080
      Width           =   4215
      _ExtentX        =   7435
      _ExtentY        =   661
   End
   Begin VB.CommandButton cmdSave 
      Caption         =   "&Save"
      Height          =   375
      Left            =   5400
      TabIndex        =   3
      Top             =   4080
      Width           =   1215
   End
   Begin VB.TextBox txtEntry 
      Height          =   2895
      Left            =   120
      MultiLine       =   -1  'True
      ScrollBars      =   2  'Vertical
      TabIndex        =   1
      Top             =   960
      Width           =   6495
   End
   Begin VB.ComboBox cboMood 
      Height          =   315
      Left            =   120
      Style           =   2  'Dropdown List
      TabIndex        =   0
      Top             =   480
      Width           =   2535
   End
   Begin VB.Label lblTitle 
      Caption         =   "Today's entry"
      Height          =   255
      Left            =   120
      TabIndex        =   2
      Top             =   120
      Width           =   3015
   End
End
Attribute VB_Name = "frmJournal"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

' The journal window: one entry a day, kept in the ledger.

Private m_Current As clsEntry
Private m_Dirty As Boolean

Private Sub Form_Load()
    Dim i As Integer

    Set m_Current = New clsEntry
    Load_Ledger
    With cboMood
        .Clear
        For i = MoodCalm To MoodStormy
            .AddItem MoodName(i)
        Next i
        .ListIndex = 0
    End With
    If Ledger_Count() > 0 Then txtEntry.Text = Ledger_Last().Body
    m_Dirty = False
    InkGauge1.Level = Ink_Left()
End Sub

Private Sub cmdSave_Click()
    On Error GoTo Save_Failed

    If Len(Trim$(txtEntry.Text)) = 0 Then
        MsgBox "There is nothing to save yet.", vbInformation
        Exit Sub
    ElseIf Len(txtEntry.Text) > MAX_ENTRY_LENGTH Then
        MsgBox "The entry is longer than " & MAX_ENTRY_LENGTH & _
               " characters; please shorten it.", vbExclamation
        Exit Sub
    Else
        m_Current.Body = Trim_Blank_Lines(txtEntry.Text)
    End If

    m_Current.Mood = cboMood.ListIndex
    m_Current.Stamp Now
    Ledger_Add m_Current
    m_Dirty = False
    InkGauge1.Level = Ink_Left()
    Exit Sub

Save_Failed:
    MsgBox "Could not save the entry: " & Err.Description, vbCritical
End Sub

Private Sub txtEntry_Change()
    m_Dirty = True
End Sub

Private Sub InkGauge1_Empty()
    MsgBox "Time for a new bottle of ink!", vbInformation, "Quillet"
End Sub

Private Sub Form_QueryUnload(Cancel As Integer, UnloadMode As Integer)
    Dim Answer As VbMsgBoxResult

    If Not m_Dirty Then Exit Sub
    Answer = MsgBox("Save today's entry before closing?", _
                    vbYesNoCancel + vbQuestion, "Quillet")
    Select Case Answer
        Case vbYes
            cmdSave_Click
        Case vbCancel
            Cancel = True
        Case Else
            ' Closing without saving is the writer's choice.
    End Select
End Sub
