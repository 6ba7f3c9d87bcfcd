Attribute VB_Name = "modLedger"
Option Explicit

' The ledger of journal entries, kept in memory and saved as a plain text file
' beside the program.  © 2001 Quillet Software, Café Row.

Public Const MAX_ENTRY_LENGTH As Long = 4000
Private Const LEDGER_FILE As String = "Quillet.led"

Public Enum Mood_Kind
    MoodCalm = 0
    MoodCheerful = 1
    MoodWeary = 2
    MoodStormy = 3
End Enum

Private Type Ledger_Line
    Written As Date
    Mood As Mood_Kind
    Body As String
End Type

Private Declare Function GetTickCount Lib "kernel32" () As Long

Private m_Lines() As Ledger_Line
Private m_Count As Long
Private m_InkUsed As Long

Public Function MoodName(ByVal Mood As Integer) As String
    Select Case Mood
        Case MoodCalm: MoodName = "Calm"
        Case MoodCheerful: MoodName = "Cheerful"
        Case MoodWeary: MoodName = "Weary"
        Case Else: MoodName = "Stormy"
    End Select
End Function

Public Function Ledger_Count() As Long
    Ledger_Count = m_Count
End Function

Public Sub Ledger_Add(ByVal Entry As clsEntry)
    ReDim Preserve m_Lines(0 To m_Count)
    With m_Lines(m_Count)
        .Written = Entry.Written
        .Mood = Entry.Mood
        .Body = Entry.Body
    End With
    m_Count = m_Count + 1
    m_InkUsed = m_InkUsed + Len(Entry.Body)
    Save_Ledger
End Sub

Public Function Ledger_Last() As clsEntry
    Dim Entry As New clsEntry

    If m_Count = 0 Then
        Set Ledger_Last = Nothing
        Exit Function
    End If
    With m_Lines(m_Count - 1)
        Entry.Stamp .Written
        Entry.Mood = .Mood
        Entry.Body = .Body
    End With
    Set Ledger_Last = Entry
End Function

Public Function Find_Entry(ByVal Word As String) As Long
    Dim i As Long

    Find_Entry = -1
    For i = m_Count - 1 To 0 Step -1
        If InStr(1, m_Lines(i).Body, Word, vbTextCompare) > 0 Then
            Find_Entry = i
            Exit For
        End If
    Next i
End Function

Public Function Ink_Left() As Integer
    ' A full bottle lasts for about twenty thousand characters.
    Ink_Left = 100 - (m_InkUsed \ 200)     ' in percent of a bottle
    If Ink_Left < 0 Then Ink_Left = 0
End Function

Public Function Trim_Blank_Lines(ByVal Text As String) As String
    Do
        If Right$(Text, 2) <> vbCrLf Then Exit Do
        Text = Left$(Text, Len(Text) - 2)
    Loop Until Len(Text) = 0
    Trim_Blank_Lines = Text
End Function

Public Function Word_Count(ByVal Text As String) As Long
    Dim Position As Long
    Dim In_Word As Boolean

    Position = 1
    While Position <= Len(Text)
        If Mid$(Text, Position, 1) Like "[A-Za-z']" Then
            If Not In_Word Then Word_Count = Word_Count + 1
            In_Word = True
        Else
            In_Word = False
        End If
        Position = Position + 1
    Wend
End Function

Private Sub Save_Ledger()
    Dim FileNo As Integer
    Dim i As Long

    FileNo = FreeFile
    Open App.Path & "\" & LEDGER_FILE For Output As #FileNo
    For i = 0 To m_Count - 1
        Write #FileNo, m_Lines(i).Written, m_Lines(i).Mood, _
                       m_Lines(i).Body
    Next i
    Close #FileNo
End Sub

Public Sub Load_Ledger()
    Dim FileNo As Integer
    Dim Record As Ledger_Line
    Dim Started As Long

    If Dir$(App.Path & "\" & LEDGER_FILE) = "" Then Exit Sub
    Started = GetTickCount()
    FileNo = FreeFile
    Open App.Path & "\" & LEDGER_FILE _
        For Input As #FileNo
    m_Count = 0
    m_InkUsed = 0
    Do While Not EOF(FileNo)
        Input #FileNo, Record.Written, Record.Mood, Record.Body
        ReDim Preserve m_Lines(0 To m_Count)
        m_Lines(m_Count) = Record
        m_Count = m_Count + 1
        m_InkUsed = m_InkUsed + Len(Record.Body)
        ' Give up on a damaged ledger rather than hang the start.
        If GetTickCount() - Started > 5000 Then Exit Do
    Loop
    Close #FileNo
End Sub
