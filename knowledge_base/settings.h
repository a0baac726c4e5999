#pragma once
// The settings file "VELKARO.INI": loading at start-up, the saving routines and the text font.

class TfrmMain;
class TFont;

// Reads every key into its global; the defaults of the window rectangle are the Default*
// globals, so ComputeDefaultWindowRect runs first.
void LoadSettings();
// Layout and options: geometry, state, layout, outline width, selected item, hints, confirmations.
void SaveSettings(TfrmMain& frm);
void SaveDatabaseName();
void ClearFirstTime();
void SaveFontSettings();
void ResetFontSettings();
// The font globals into the text controls (topic memo, text window, topic dialog), then
// SaveFontSettings.
void ApplyFontSettings(TfrmMain& frm);
// The font globals into the printer canvas's font, before text is printed.
void ApplyPrinterFont();
void ApplyShowHint(TfrmMain& frm);

// The font globals into a font, and a font's values into the globals.
void FontFromSettings(TFont& font);
void SettingsFromFont(const TFont& font);
