#pragma once
// What may enter an edit control. Every route the toolkit offers (keys, input methods, the
// clipboard keys, the middle button's selection paste, drag and drop) lets in only what the
// program's character set holds, so that what the control shows is what the program reads.
// The toolkit's own context menu is not offered: the system's edit controls have none.

#include <QString>
#include <string>

class QLineEdit;
class QPlainTextEdit;

// Incoming text as it may enter an edit control, in ANSI: characters outside Windows-1252
// become "?". A one-line control takes the text up to its first line end and turns every other
// control character into a blank; a multi-line one keeps TABs, writes each line end (CR LF, CR
// or LF) as CR LF and turns the other control characters into blanks.
std::string EditInputText(const QString& text, bool multiLine);

// Puts the guard on a control's widget (for a memo also on its viewport, which receives the
// mouse and drop events).
void GuardEditInput(QLineEdit* edit);
void GuardEditInput(QPlainTextEdit* editor);
