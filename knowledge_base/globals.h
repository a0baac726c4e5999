#pragma once
// Program-wide state and the settings globals of VELKARO.
//
// The settings (font, geometry, layout, options, first-time flag) are read once at start-up by
// LoadSettings (knowledge_base/settings.h) and written back at fixed moments only.
//
// Inside TfrmMain's methods some of these names are hidden by properties of the form
// (WindowState, ShowHint...): write ::WindowState, ::ShowHint there.

#include <cstdint>
#include <string>

// --- Start-up and directories -------------------------------------------------------------

// True while TfrmMain::FormCreate runs (from its captions to its last step).
extern bool Starting;
// Directory of the running program, with a trailing "\".
extern std::string ProgramDir;
// Windows temporary directory, with a trailing "\".
extern std::string TempDir;
// "VELKARO.INI", opened without a directory (so it lies in the Windows directory).
extern std::string IniFileName;

// --- The open database ------------------------------------------------------------------------

// Directory of the open database without a trailing "\"; empty while none is open.
extern std::string DatabaseDir;
// DatabaseDir + "\ANXFILES\" while a database is open.
extern std::string AnnexDir;
// ENVIRNMT.UpdateCount as this copy last read or wrote it.
extern int32_t KnownUpdateCount;

// --- Settings of "VELKARO.INI" (section VELKARO) ----------------------------------------------

extern std::string FontName;
extern int16_t FontSize;
extern bool FontBold;
extern bool FontItalic;
extern bool FontUnderline;
extern bool FontStrikeout;
// The whole 32-bit colour value (system colours have the top bit set).
extern int32_t FontColor;

// The normal (not maximised) window rectangle.
extern int16_t WindowLeft;
extern int16_t WindowTop;
extern int16_t WindowHeight;
extern int16_t WindowWidth;
extern int16_t OutlineWidth;
// 0 normal, 1 maximised; 2 (minimised) is accepted when read and never written.
extern int16_t WindowState;
// 0 outline only, 1 outline and topic, 2 topic only.
extern int16_t SplitType;
// Text of the outline item selected at the last save; used while the program starts.
extern std::string OutlineItem;

extern bool ShowHint;
extern bool ConfirmDelTopic;
extern bool ConfirmDelFolder;
extern bool ConfirmMoveItem;
extern bool FirstTime;

// --- Window geometry ----------------------------------------------------------------------------

// The default window rectangle, computed from the screen before the settings are read.
extern int16_t DefaultLeft;
extern int16_t DefaultTop;
extern int16_t DefaultWidth;
extern int16_t DefaultHeight;
// True between a mouse down and the next mouse up on the splitter.
extern bool SplitterDragging;

// --- Texts of the program
// -------------------------------------------------------------------------

inline constexpr const char* ProgramCaption = "VELKARO - 1.3";
inline constexpr const char* ProgramVersion = "1.3";
inline constexpr const char* HelpFileName = "VELKARO.HLP";
