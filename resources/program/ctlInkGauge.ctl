VERSION 5.00
Begin VB.UserControl ctlInkGauge 
   BackColor       =   &H00FFFFFF&
   ClientHeight    =   375
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   4215
   ScaleHeight     =   375
   ScaleWidth      =   4215
   Begin VB.Shape shpInk 
      BackColor       =   &H00800000&
      BackStyle       =   1  'Opaque
      Height          =   255
      Left            =   60
      Top             =   60
      Width           =   2000
   End
   Begin VB.Label lblLevel 
      Alignment       =   2  'Center
      BackStyle       =   0  'Transparent
      Caption         =   "100%"
      Height          =   255
      Left            =   0
      TabIndex        =   0
      Top             =   60
      Width           =   4215
   End
End
Attribute VB_Name = "ctlInkGauge"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
Option Explicit

' A small gauge that shows how much ink is left, in percent.

Public Event Empty()

Private m_Level As Integer

Public Property Get Level() As Integer
    Level = m_Level
End Property

Public Property Let Level(ByVal Value As Integer)
    If Value < 0 Then
        Value = 0
    ElseIf Value > 100 Then
        Value = 100
    End If
    m_Level = Value
    PropertyChanged "Level"
    Redraw
    If m_Level = 0 Then RaiseEvent Empty
End Property

Private Sub Redraw()
    Dim Full As Single

    Full = ScaleWidth - 120
    shpInk.Width = Full * m_Level / 100
    lblLevel.Caption = m_Level & "%"
    If m_Level < 20 Then shpInk.BackColor = vbRed Else shpInk.BackColor = &H800000
End Sub

Private Sub UserControl_Resize()
    shpInk.Height = ScaleHeight - 120
    lblLevel.Width = ScaleWidth
    Redraw
End Sub

Private Sub UserControl_InitProperties()
    m_Level = 100
End Sub

Private Sub UserControl_ReadProperties(PropBag As PropertyBag)
    m_Level = PropBag.ReadProperty("Level", 100)
    Redraw
End Sub

Private Sub UserControl_WriteProperties(PropBag As PropertyBag)
    PropBag.WriteProperty "Level", m_Level, 100
End Sub
