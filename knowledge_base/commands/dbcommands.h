#pragma once

#include <string>

class TfrmMain;

// The File commands that change the open database, the two faces of the main window and the
// recent databases of "VELKARO.LSB".

void OpenDatabaseCommand(TfrmMain& frm);
void CreateDatabaseCommand(TfrmMain& frm);
void CloseDatabaseCommand(TfrmMain& frm);
// k from 1 to 5.
void OpenRecentDatabase(TfrmMain& frm, int k);

void ShowNoDatabaseState(TfrmMain& frm);
void ShowDatabaseOpenedState(TfrmMain& frm);

void LoadRecentDatabases(TfrmMain& frm);
void UpdateRecentDatabaseMenus(TfrmMain& frm);

// Unpacks "DB.BIN" of ProgramDir into dir. True whenever it returns; a template or file that
// cannot be read or written, or an entry naming anything but a plain file of dir, raises
// EInOutError; a length that is no number raises EConvertError.
bool CreateDatabaseFiles(const std::string& dir);
