/*
 * Moves the settings between the INI file, the globals and the fonts on screen or printer.
 * LoadSettings fills the globals in one pass, while saving is split: each routine opens the file
 * itself and writes only its own keys, so a font change leaves the stored layout alone. For a new
 * font, SettingsFromFont or ResetFontSettings changes the globals, then ApplyFontSettings passes
 * them to the text controls and saves them.
 */
#include "knowledge_base/settings.h"

#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"

#include "vcl/extctrls.h"
#include "vcl/graphics.h"
#include "vcl/inifiles.h"
#include "vcl/outline.h"
#include "vcl/printers.h"
#include "vcl/stdctrls.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* Section = "VELKARO";
constexpr const char* DatabaseSection = "DATABASE";
// Longer texts are cut to this length, both when read from the file and when a font name is taken
// over.
constexpr size_t MaxString = 255;

constexpr const char* DefaultFontName = "Courier New";
constexpr int16_t DefaultFontSize = 10;

// The integer settings are 16-bit, as the program stores them; wider values wrap.
int16_t ReadShort(const TIniFile& ini, const char* key, int16_t def) {
    // A stored 40000 comes back as 40000 - 65536 = -25536.
    return static_cast<int16_t>(ini.ReadInteger(Section, key, def));
}

bool ReadFlag(const TIniFile& ini, const char* key, bool def) {
    // Any number other than 0 counts as true; a missing key gives the default.
    return ini.ReadInteger(Section, key, def ? 1 : 0) != 0;
}

std::string ReadText(const TIniFile& ini, const char* section, const char* key,
                     const char* def = "") {
    return ini.ReadString(section, key, def).substr(0, MaxString);
}

// Text of the selected outline item; a placeholder stands for its folder.
std::string SelectedItemText(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    int index = outline.SelectedItem();
    // No item is selected, so there is no node to ask.
    if (index <= 0) return "";
    TOutlineNode& node = outline.Items(index);
    // A placeholder without a parent falls through and yields its own text.
    if (IsPlaceholderText(node.Text()) && node.Parent()) return node.Parent()->Text();
    return node.Text();
}

} // namespace

void LoadSettings() {
    TIniFile ini(IniFileName);
    FontName = ReadText(ini, Section, "FontName", DefaultFontName);
    FontSize = ReadShort(ini, "FontSize", DefaultFontSize);
    FontBold = ReadFlag(ini, "FontBold", false);
    FontItalic = ReadFlag(ini, "FontItalic", false);
    FontUnderline = ReadFlag(ini, "FontUnderline", false);
    FontStrikeout = ReadFlag(ini, "FontStrikeout", false);
    // Read at full width, because ReadShort would cut off the upper half of the colour.
    FontColor = static_cast<int32_t>(ini.ReadInteger(Section, "FontColor", 0));
    WindowLeft = ReadShort(ini, "WindowLeft", DefaultLeft);
    WindowTop = ReadShort(ini, "WindowTop", DefaultTop);
    WindowHeight = ReadShort(ini, "WindowHeight", DefaultHeight);
    WindowWidth = ReadShort(ini, "WindowWidth", DefaultWidth);
    // Depends on the WindowWidth read just above: a width of 640 gives a default of 213.
    OutlineWidth = ReadShort(ini, "OutlineWidth", static_cast<int16_t>(WindowWidth / 3));
    ::WindowState = ReadShort(ini, "WindowState", 0);
    SplitType = ReadShort(ini, "SplitType", 1);
    // The directory is kept without its final backslash because AnnexDir adds "\ANXFILES\" to it.
    DatabaseDir = RemoveTrailingBackslash(ReadText(ini, DatabaseSection, "DatabaseName"));
    OutlineItem = ReadText(ini, Section, "OutlineItem");
    ::ShowHint = ReadFlag(ini, "ShowHint", true);
    ConfirmDelTopic = ReadFlag(ini, "ConfirmDelTopic", true);
    ConfirmDelFolder = ReadFlag(ini, "ConfirmDelFolder", true);
    ConfirmMoveItem = ReadFlag(ini, "ConfirmMoveItem", true);
    FirstTime = ReadFlag(ini, "FirstTime", true);
}

void SaveSettings(TfrmMain& frm) {
    // Comes before the writes, so any change it makes to the geometry globals is saved too.
    frm.FormResize(&frm);
    TIniFile ini(IniFileName);
    ini.WriteInteger(Section, "WindowLeft", WindowLeft);
    ini.WriteInteger(Section, "WindowTop", WindowTop);
    ini.WriteInteger(Section, "WindowHeight", WindowHeight);
    ini.WriteInteger(Section, "WindowWidth", WindowWidth);
    // 2 starts the window minimised when read but is never written: the state before it was
    // minimised is not known, so such a window restarts normal.
    ini.WriteInteger(Section, "WindowState", ::WindowState == 1 ? 1 : 0);
    ini.WriteInteger(Section, "SplitType", SplitType);
    ini.WriteInteger(Section, "OutlineWidth", OutlineWidth);
    // With no database open the key is emptied, so an item of an earlier database is not kept.
    ini.WriteString(Section, "OutlineItem", DatabaseDir.empty() ? "" : SelectedItemText(frm));
    ini.WriteBool(Section, "ShowHint", ::ShowHint);
    ini.WriteBool(Section, "ConfirmDelTopic", ConfirmDelTopic);
    ini.WriteBool(Section, "ConfirmDelFolder", ConfirmDelFolder);
    ini.WriteBool(Section, "ConfirmMoveItem", ConfirmMoveItem);
}

void SaveDatabaseName() {
    TIniFile ini(IniFileName);
    ini.WriteString(DatabaseSection, "DatabaseName", DatabaseDir);
}

// Sets the global and the file together. The key has to be written, since LoadSettings takes a
// missing one as true.
void ClearFirstTime() {
    FirstTime = false;
    TIniFile ini(IniFileName);
    ini.WriteBool(Section, "FirstTime", false);
}

void SaveFontSettings() {
    TIniFile ini(IniFileName);
    ini.WriteString(Section, "FontName", FontName);
    ini.WriteInteger(Section, "FontSize", FontSize);
    ini.WriteBool(Section, "FontBold", FontBold);
    ini.WriteBool(Section, "FontItalic", FontItalic);
    ini.WriteBool(Section, "FontUnderline", FontUnderline);
    ini.WriteBool(Section, "FontStrikeout", FontStrikeout);
    ini.WriteInteger(Section, "FontColor", FontColor);
}

// Changes the globals only; the controls and the file follow when ApplyFontSettings is called. The
// values match the defaults in LoadSettings.
void ResetFontSettings() {
    FontName = DefaultFontName;
    FontSize = DefaultFontSize;
    FontBold = FontItalic = FontUnderline = FontStrikeout = false;
    FontColor = 0;
}

void FontFromSettings(TFont& font) {
    font.SetName(FontName);
    font.SetSize(FontSize);
    font.SetColor(FontColor);
    // Built up from nothing, so a style the font had before does not survive.
    TFontStyles style = 0;
    if (FontBold) style |= fsBold;
    if (FontItalic) style |= fsItalic;
    if (FontUnderline) style |= fsUnderline;
    if (FontStrikeout) style |= fsStrikeOut;
    font.SetStyle(style);
}

// The reverse of FontFromSettings; it saves nothing and touches no control.
void SettingsFromFont(const TFont& font) {
    FontName = font.Name().substr(0, MaxString);
    FontSize = static_cast<int16_t>(font.Size());
    FontColor = font.Color();
    FontBold = (font.Style() & fsBold) != 0;
    FontItalic = (font.Style() & fsItalic) != 0;
    FontStrikeout = (font.Style() & fsStrikeOut) != 0;
    FontUnderline = (font.Style() & fsUnderline) != 0;
}

// Needs the text window and the topic dialog, which CreateForms makes after the main window.
void ApplyFontSettings(TfrmMain& frm) {
    FontFromSettings(frm.Memo->Font());
    FontFromSettings(textEdit->Memo->Font());
    FontFromSettings(frmGestArticle->MemoItem->Font());
    SaveFontSettings();
}

void ApplyPrinterFont() {
    FontFromSettings(Printer()->Canvas()->Font());
}

// Reaches these two panels only; the bars of the text window always show their hints.
void ApplyShowHint(TfrmMain& frm) {
    frm.PanelTool->SetShowHint(::ShowHint);
    frm.PanelTopic->SetShowHint(::ShowHint);
}
