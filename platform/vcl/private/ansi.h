#pragma once
// The edge between the program's ANSI strings (Windows-1252 bytes) and Qt's Unicode text.

#include <QString>
#include <string>

// Every byte has a Windows-1252 meaning; the five unassigned ones map to C1 controls.
QString AnsiToQString(const std::string& ansi);

// Characters outside Windows-1252 become "?"; *lost (when given) tells whether any did.
std::string QStringToAnsi(const QString& text, bool* lost = nullptr);

// True when the character can be typed into an ANSI control.
bool IsAnsiChar(QChar c);
