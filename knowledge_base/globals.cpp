/*
 * Defines the program-wide variables with neutral starting values, which hold only until the
 * start-up code and LoadSettings fill them.
 */
#include "knowledge_base/globals.h"

bool Starting = false;
std::string ProgramDir;
std::string TempDir;
std::string IniFileName;

std::string DatabaseDir;
std::string AnnexDir;
int32_t KnownUpdateCount = 0;

std::string FontName;
int16_t FontSize = 0;
bool FontBold = false;
bool FontItalic = false;
bool FontUnderline = false;
bool FontStrikeout = false;
int32_t FontColor = 0;

int16_t WindowLeft = 0;
int16_t WindowTop = 0;
int16_t WindowHeight = 0;
int16_t WindowWidth = 0;
int16_t OutlineWidth = 0;
int16_t WindowState = 0;
int16_t SplitType = 0;
std::string OutlineItem;

bool ShowHint = false;
bool ConfirmDelTopic = false;
bool ConfirmDelFolder = false;
bool ConfirmMoveItem = false;
bool FirstTime = false;

// These must be computed before LoadSettings, which falls back on them when the file has no window
// rectangle.
int16_t DefaultLeft = 0;
int16_t DefaultTop = 0;
int16_t DefaultWidth = 0;
int16_t DefaultHeight = 0;
bool SplitterDragging = false;
