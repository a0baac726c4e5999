/*
 * Builds the main window in code and runs its start-up, shutdown, menu states and settings
 * commands. The constructor first creates the controls, tables, queries and two menus, then binds
 * their events. FormCreate later writes the texts, loads the settings, lays out the panes and
 * opens the database. Menu entries and tool buttons for the same command mostly share a handler,
 * and the buttons' enabled state is what the menus copy. Settings live in globals that the
 * handlers here read, change and apply, with the window's own properties following them.
 */
#include "knowledge_base/forms/main.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/dbcommands.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/commands/panes.h"
#include "knowledge_base/settings.h"
#include "knowledge_base/forms/about.h"
#include "knowledge_base/forms/environnement.h"
#include "knowledge_base/forms/glyphs.h"
#include "knowledge_base/forms/presenta.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"

#include "dbe/dbctrls.h"
#include "dbe/dbtables.h"
#include "vcl/buttons.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>

TFormHolder<TfrmMain> frmMain;

namespace {

// TColor keeps red in its lowest byte and blue in its third. The number is 0xDBFFFF in
// hexadecimal: DB is blue 219, and the two FF bytes are green and red.
constexpr TColor LightYellow = 14417919; // red 255, green 255, blue 219
constexpr int ButtonSize = 25;
constexpr int ButtonTop = 3;

// The owner frees the component, while the parent is the window it appears in. Only types derived
// from TControl have a parent, so the test is made at compile time and tables, queries, menus and
// dialogs pass null. A control given a null parent is created but not placed.
template <class T> T* Make(TComponent* owner, TWinControl* parent, const char* name) {
    T* c = new T(owner);
    c->SetName(name);
    if constexpr (std::is_base_of_v<TControl, T>)
        if (parent) c->SetParent(parent);
    return c;
}

TPanel* MakePanel(TComponent* owner, TWinControl* parent, const char* name, TAlign align) {
    TPanel* p = Make<TPanel>(owner, parent, name);
    p->SetAlign(align);
    // In the VCL, naming a panel can also give it that name as caption, so the caption is cleared
    // after Make has set the name.
    p->SetCaption("");
    return p;
}

// The bitmap and its glyph count come from the same GlyphKind. They must match: a two-image bitmap
// of 32 by 16 declared as one glyph would show both halves side by side on the button.
TSpeedButton* MakeButton(TComponent* owner, TWinControl* parent, const char* name, int left,
                         GlyphKind glyph) {
    TSpeedButton* b = Make<TSpeedButton>(owner, parent, name);
    b->SetBounds(left, ButtonTop, ButtonSize, ButtonSize);
    b->SetGlyph(MakeGlyph(glyph));
    b->SetNumGlyphs(GlyphImageCount(glyph));
    return b;
}

// Items are appended, so the order of the calls is the order in the menu. The parent menu is
// passed separately because a menu item is not a control and Make has no parent to set.
TMenuItem* MakeItem(TComponent* owner, TMenuItem& parent, const char* name,
                    TShortCut shortCut = scNone) {
    TMenuItem* item = Make<TMenuItem>(owner, nullptr, name);
    item->SetShortCut(shortCut);
    parent.Add(item);
    return item;
}

TMenuItem* MakeSeparator(TComponent* owner, TMenuItem& parent, const char* name) {
    TMenuItem* item = MakeItem(owner, parent, name);
    // The VCL draws an item whose caption is a single hyphen as a dividing line.
    item->SetCaption("-");
    return item;
}

// The File menu, alike in both menus: Open, Create, Close, Quit and the recent databases,
// hidden until the recent list fills them.
struct FileMenu {
    // These are references to the form's own pointer members, so what MakeFileMenu assigns lands
    // directly in the form. The recent entries are held as pointers to pointers because an array
    // cannot hold references.
    TMenuItem*& title;
    TMenuItem*& open;
    TMenuItem*& create;
    TMenuItem*& close;
    TMenuItem*& separator;
    TMenuItem*& quit;
    TMenuItem*& tiret;
    std::array<TMenuItem**, 5> recent;
};

// Component names must be unique within one owner, and both menus belong to the form. The suffix
// and list arguments keep them apart: suffix 2 and list mnuLB2 give mnuOpenDb2 and mnuLB2Nom1,
// while an empty suffix and mnuLB1 give mnuOpenDb and mnuLB1Nom1.
void MakeFileMenu(TComponent* owner, TMenuItem& bar, const FileMenu& m, const std::string& suffix,
                  const char* separator, const std::string& list) {
    // Returns a temporary string. The c_str pointer taken from it below stays valid until the end
    // of the full statement, which covers the MakeItem call.
    auto name = [&suffix](const char* base) { return std::string(base) + suffix; };
    m.title = MakeItem(owner, bar, name("mnuFichier").c_str());
    m.open = MakeItem(owner, *m.title, name("mnuOpenDb").c_str());
    m.create = MakeItem(owner, *m.title, name("mnuCreerDatabase").c_str());
    m.close = MakeItem(owner, *m.title, name("mnuCloseDatabase").c_str());
    m.separator = MakeSeparator(owner, *m.title, separator);
    m.quit = MakeItem(owner, *m.title, name("mnuQuitter").c_str());
    m.tiret = MakeSeparator(owner, *m.title, (list + "Tiret").c_str());
    m.tiret->SetVisible(false);
    // The index starts at 0 but the names at 1, so recent[0] becomes Nom1 and recent[4] becomes
    // Nom5.
    for (size_t i = 0; i < m.recent.size(); ++i) {
        *m.recent[i] = MakeItem(owner, *m.title, (list + "Nom" + std::to_string(i + 1)).c_str());
        (*m.recent[i])->SetVisible(false);
    }
}

TNotifyEvent Bind(TfrmMain* form, void (TfrmMain::*handler)(TObject*)) {
    return TfrmMainHandler{form, handler};
}

} // namespace

// The components must exist before BindCommands, which goes through their pointers to set the
// events. Captions and hints are not written here but in FormCreate, which BindCommands attaches
// to OnCreate.
TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmMain");
    CreateComponents();
    BindCommands();
}

// Defined here, where the owned lists' class is complete.
TfrmMain::~TfrmMain() = default;

void TfrmMain::CreateComponents() {
    SetColor(LightYellow);
    SetIcon(MakeProgramIcon());
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetStyle(fsBold);
    Font().SetColor(clBlack);

    // Fills the window and is the parent of the tool bar and both panes, so it has to be created
    // before the three calls below.
    PanelAllClient = MakePanel(this, this, "PanelAllClient", alClient);
    PanelAllClient->SetBevelOuter(bvNone);
    PanelAllClient->SetColor(clWindow);
    CreateToolBar();
    CreateOutlinePane();
    CreateTopicPane();

    // Placed on the form itself and not inside PanelAllClient, so the alignment of the panes does
    // not move or resize it. It has no alignment of its own and starts hidden.
    PanelBarre = Make<TPanel>(this, this, "PanelBarre");
    PanelBarre->SetCaption("");
    PanelBarre->SetWidth(3);
    PanelBarre->SetColor(clGray);
    PanelBarre->SetVisible(false);

    CreateFirstTimeNotice();
    CreateDataAccess();

    // These lists belong to the form through unique_ptr, not through the component owner. List1 to
    // List3 are left unsorted here and keep the order of insertion. The other three are sorted, so
    // an added string goes to its alphabetical place, and a repeated one is dropped under the
    // VCL's default treatment of duplicates.
    List1 = std::make_unique<TStringList>();
    List2 = std::make_unique<TStringList>();
    List3 = std::make_unique<TStringList>();
    lstOutlCur = std::make_unique<TStringList>();
    lstOutlFic = std::make_unique<TStringList>();
    lstKeyword = std::make_unique<TStringList>();
    for (TStringList* sorted : {lstOutlCur.get(), lstOutlFic.get(), lstKeyword.get()})
        sorted->SetSorted(true);

    FontDialog = Make<TFontDialog>(this, nullptr, "FontDialog");
    FontDialog->SetDevice(fdBoth);

    // Both menus are built at once, and the form starts with the full one. The captions are still
    // missing at this point; WriteCaptions supplies them.
    CreateMainMenu();
    CreateSecondMenu();
    SetMenu(MainMenu);
}

void TfrmMain::CreateToolBar() {
    PanelTool = MakePanel(this, PanelAllClient, "PanelTool", alTop);
    PanelTool->SetHeight(33);
    // Stops the panel from following the form's hint setting, so hints on the tool bar can be
    // switched on their own. PanelTopic is set up the same way.
    PanelTool->SetParentShowHint(false);

    Panel2 = MakePanel(this, PanelTool, "Panel2", alLeft);
    Panel2->SetWidth(368);
    Panel2->SetBevelOuter(bvNone);
    // Buttons of one group stand 24 pixels apart although they are 25 wide, so neighbours share a
    // border column. A step of 32 starts a new group: from 8 to 40, for example, leaves a gap of 7
    // pixels.
    btnRefresh = MakeButton(this, Panel2, "btnRefresh", 8, GlyphKind::Refresh);
    btnLeftPanel = MakeButton(this, Panel2, "btnLeftPanel", 40, GlyphKind::LeftPanel);
    btnBothPanel = MakeButton(this, Panel2, "btnBothPanel", 64, GlyphKind::BothPanel);
    btnRightPanel = MakeButton(this, Panel2, "btnRightPanel", 88, GlyphKind::RightPanel);
    // Speed buttons with the same non-zero group index behave like radio buttons. This has to come
    // before SetDown, because a button outside a group cannot stay down.
    for (TSpeedButton* b : {btnLeftPanel, btnBothPanel, btnRightPanel})
        b->SetGroupIndex(1);
    btnBothPanel->SetDown(true);
    btnDevelopperTout = MakeButton(this, Panel2, "btnDevelopperTout", 120, GlyphKind::ExpandAll);
    btnReduire = MakeButton(this, Panel2, "btnReduire", 144, GlyphKind::Collapse);
    btnDevelopperDossier =
        MakeButton(this, Panel2, "btnDevelopperDossier", 168, GlyphKind::ExpandFolders);
    btnDossierParent = MakeButton(this, Panel2, "btnDossierParent", 192, GlyphKind::ParentFolder);
    btnChercher = MakeButton(this, Panel2, "btnChercher", 224, GlyphKind::FindKeyword);
    btnSearchText = MakeButton(this, Panel2, "btnSearchText", 248, GlyphKind::SearchText);
    btnSearchTextNext =
        MakeButton(this, Panel2, "btnSearchTextNext", 272, GlyphKind::SearchTextNext);
    // Disabled from the start, like its menu counterpart mnuSearchTextNext; both have to be
    // enabled together.
    btnSearchTextNext->SetEnabled(false);
    btnCreerDossier = MakeButton(this, Panel2, "btnCreerDossier", 304, GlyphKind::AddFolder);
    btnCreerArticle = MakeButton(this, Panel2, "btnCreerArticle", 328, GlyphKind::AddTopic);

    Panel1 = MakePanel(this, PanelTool, "Panel1", alClient);
    Panel1->SetBevelInner(bvLowered);
    Panel1->SetBorderWidth(1);
    Label7 = Make<TLabel>(this, Panel1, "Label7");
    Label7->SetBounds(8, 10, 60, 13);
    Label7->SetCaption("Database:");
    lblDatabase = Make<TLabel>(this, Panel1, "lblDatabase");
    lblDatabase->SetBounds(72, 10, 280, 13);
    picDossier = Make<TImage>(this, Panel1, "picDossier");
    picArticle = Make<TImage>(this, Panel1, "picArticle");
    // These two images are never visible as created here. They hold the folder and topic pictures
    // in the same 14 by 14 size as picType in the topic pane.
    for (TImage* pic : {picDossier, picArticle}) {
        pic->SetBounds(0, 0, 14, 14);
        pic->SetVisible(false);
    }
    picDossier->Picture().Bitmap() = MakeGlyph(GlyphKind::FolderPicture);
    picArticle->Picture().Bitmap() = MakeGlyph(GlyphKind::TopicPicture);
}

// The outline pane is docked left, with a narrow splitter strip on its right edge and the outline
// filling the rest. As the strip is a child of PanelLeft, it moves along whenever that panel's
// width changes.
void TfrmMain::CreateOutlinePane() {
    PanelLeft = MakePanel(this, PanelAllClient, "PanelLeft", alLeft);
    PanelLeft->SetColor(clWindow);
    PanelLeft->SetBevelOuter(bvNone);

    PanelSplit = MakePanel(this, PanelLeft, "PanelSplit", alRight);
    PanelSplit->SetWidth(5);
    PanelSplit->SetBevelOuter(bvNone);
    PanelSplit->SetBorderStyle(bsSingle);
    PanelSplit->SetColor(clWhite);
    PanelSplit->SetCursor(crHSplit);

    Outline = Make<TOutline>(this, PanelLeft, "Outline");
    Outline->SetAlign(alClient);
    Outline->SetBorderStyle(bsNone);
    Outline->SetColor(clWhite);
    Outline->SetItemHeight(14);
    // Cuts the outline off from the form's bold font. The plain style set below would otherwise be
    // replaced when the form's font changes.
    Outline->SetParentFont(false);
    Outline->Font().SetName("MS Sans Serif");
    Outline->Font().SetSize(8);
    Outline->Font().SetStyle(0);

    lstLastBases = std::make_unique<TStringList>();
}

// Takes the space PanelLeft leaves over. Inside it, the title strip is docked at the top, the
// buttons at the bottom and a three-pixel margin at the left, and the memo fills what remains.
void TfrmMain::CreateTopicPane() {
    PanelRight = MakePanel(this, PanelAllClient, "PanelRight", alClient);
    PanelRight->SetColor(clWindow);
    PanelRight->SetBevelOuter(bvNone);

    PanelLabel = MakePanel(this, PanelRight, "PanelLabel", alTop);
    PanelLabel->SetHeight(25);
    PanelLabel->SetBevelOuter(bvNone);
    picType = Make<TImage>(this, PanelLabel, "picType");
    picType->SetBounds(6, 5, 14, 14);
    lblMemo = Make<TLabel>(this, PanelLabel, "lblMemo");
    lblMemo->SetBounds(26, 5, 400, 16);
    lblMemo->SetParentFont(false);
    lblMemo->Font().SetName("MS Sans Serif");
    lblMemo->Font().SetSize(10);
    lblMemo->Font().SetStyle(fsBold);
    lblMemo->Font().SetColor(clNavy);

    PanelTopic = MakePanel(this, PanelRight, "PanelTopic", alBottom);
    // Leaves three pixels below the buttons as well as above them: 3 for ButtonTop, 25 for the
    // button and 3 more make 31.
    PanelTopic->SetHeight(31);
    PanelTopic->SetParentShowHint(false);
    btnAnnexe = MakeButton(this, PanelTopic, "btnAnnexe", 8, GlyphKind::Annex);
    btnSelectAll = MakeButton(this, PanelTopic, "btnSelectAll", 40, GlyphKind::SelectAll);
    btnCopier = MakeButton(this, PanelTopic, "btnCopier", 64, GlyphKind::Copy);
    btnEdit = MakeButton(this, PanelTopic, "btnEdit", 88, GlyphKind::Edit);
    btnFirst = MakeButton(this, PanelTopic, "btnFirst", 120, GlyphKind::First);
    btnPrevious = MakeButton(this, PanelTopic, "btnPrevious", 144, GlyphKind::Previous);
    btnNext = MakeButton(this, PanelTopic, "btnNext", 168, GlyphKind::Next);
    btnLast = MakeButton(this, PanelTopic, "btnLast", 192, GlyphKind::Last);

    PanelMarge = MakePanel(this, PanelRight, "PanelMarge", alLeft);
    PanelMarge->SetWidth(3);
    PanelMarge->SetBevelOuter(bvNone);
    PanelMarge->SetColor(clWindow);

    Memo = Make<TMemo>(this, PanelRight, "Memo");
    Memo->SetAlign(alClient);
    Memo->SetBorderStyle(bsNone);
    Memo->SetColor(clWhite);
    Memo->SetReadOnly(true);
    Memo->SetScrollBars(ssBoth);
    // Keeps selected text highlighted while another control, such as the outline, has the focus.
    Memo->SetHideSelection(false);
    Memo->SetParentFont(false);
}

void TfrmMain::CreateFirstTimeNotice() {
    PnlFirstTime = Make<TPanel>(this, this, "PnlFirstTime");
    PnlFirstTime->SetCaption("");
    // Only the size matters here. ShowFirstTimeNotice computes the real position when the window's
    // final size is known.
    PnlFirstTime->SetBounds(0, 0, 409, 273);
    PnlFirstTime->SetColor(clWhite);
    PnlFirstTime->SetBevelOuter(bvNone);
    PnlFirstTime->SetBorderStyle(bsSingle);
    PnlFirstTime->SetVisible(false);

    // Each row names a form field through a pointer to member, so one loop can create the label
    // and store it in the right field.
    struct LabelPlace {
        TLabel* TfrmMain::*field;
        const char* name;
        int top;
        int height;
        bool centred;
    };
    const LabelPlace places[] = {
        {&TfrmMain::Label1, "Label1", 16, 24, true},
        {&TfrmMain::Label2, "Label2", 52, 16, true},
        {&TfrmMain::Label3, "Label3", 92, 32, false},
        {&TfrmMain::Label4, "Label4", 136, 32, false},
        {&TfrmMain::Label5, "Label5", 180, 32, false},
        {&TfrmMain::Label6, "Label6", 236, 16, true},
    };
    for (const LabelPlace& p : places) {
        TLabel* label = Make<TLabel>(this, PnlFirstTime, p.name);
        // Switched off before the bounds are set, so that the label keeps its full width of 369.
        // Centring and wrapping both need that width, whatever the length of the text.
        label->SetAutoSize(false);
        label->SetWordWrap(!p.centred);
        label->SetBounds(19, p.top, 369, p.height);
        label->SetAlignment(p.centred ? taCenter : taLeftJustify);
        this->*p.field = label;
    }
    Label1->SetParentFont(false);
    Label1->Font().SetName("Arial");
    Label1->Font().SetSize(14);
    Label1->Font().SetStyle(fsBold);
    Label1->Font().SetColor(clMaroon);
    Label6->SetParentFont(false);
    Label6->Font().SetStyle(fsBold | fsUnderline);

    Bevel1 = Make<TBevel>(this, PnlFirstTime, "Bevel1");
    Bevel1->SetBounds(19, 78, 369, 2);
    Bevel1->SetShape(bsTopLine);
}

// Creates the tables, queries and their link to the hidden memo, without opening or running any of
// them. No database is named here either; only table names and SQL text are set.
void TfrmMain::CreateDataAccess() {
    struct TablePlace {
        TTable* TfrmMain::*field;
        const char* name;
        const char* table;
    };
    const TablePlace tables[] = {
        {&TfrmMain::TBFolder, "TBFolder", "FOLDER"},
        {&TfrmMain::tbTopic, "tbTopic", "TOPIC"},
        {&TfrmMain::tbKeyword, "tbKeyword", "KEYWORD"},
        {&TfrmMain::tbAnnexe, "tbAnnexe", "ANNEX"},
        {&TfrmMain::tbEnvirnmt, "tbEnvirnmt", "ENVIRNMT"},
    };
    for (const TablePlace& t : tables) {
        TTable* table = Make<TTable>(this, nullptr, t.name);
        table->SetTableName(t.table);
        this->*t.field = table;
    }

    DataSourceTopic = Make<TDataSource>(this, nullptr, "DataSourceTopic");
    // Needs tbTopic, which the loop above has just stored. The source starts disabled, so the
    // linked memo does not follow the table's record until it is switched on.
    DataSourceTopic->SetDataSet(tbTopic);
    DataSourceTopic->SetEnabled(false);

    DBMemoTopic = Make<TDBMemo>(this, this, "DBMemoTopic");
    DBMemoTopic->SetVisible(false);
    DBMemoTopic->SetScrollBars(ssBoth);
    DBMemoTopic->SetDataSource(DataSourceTopic);
    DBMemoTopic->SetDataField("TopicMemo");

    struct QueryPlace {
        TQuery* TfrmMain::*field;
        const char* name;
        const char* line1;
        const char* line2;
    };
    // Each statement is added as two lines of SQL text. Param1 has no value yet, so a caller has
    // to set it before opening the query.
    const QueryPlace queries[] = {
        {&TfrmMain::QueryKW, "QueryKW", "SELECT * FROM KEYWORD",
         "     WHERE KeywordTopicKey = :Param1"},
        {&TfrmMain::QueryAnnexe, "QueryAnnexe", "SELECT * FROM ANNEX WHERE",
         "    AnnexTopicKey = :Param1"},
        {&TfrmMain::QueryKwTitle, "QueryKwTitle", "SELECT * FROM KEYWORD",
         "     WHERE KeywordTitle = :Param1"},
    };
    for (const QueryPlace& q : queries) {
        TQuery* query = Make<TQuery>(this, nullptr, q.name);
        query->SQL().Add(q.line1);
        query->SQL().Add(q.line2);
        this->*q.field = query;
    }
}

// Creates the full menu, one top-level entry at a time; the order of the lines is the order on
// screen. Separators get their hyphen on creation, and the other visible texts come later from
// WriteCaptions.
void TfrmMain::CreateMainMenu() {
    MainMenu = Make<TMainMenu>(this, nullptr, "MainMenu");
    TMenuItem& bar = MainMenu->Items();

    MakeFileMenu(this, bar,
                 FileMenu{mnuFichier,
                          mnuOpenDb,
                          mnuCreerDatabase,
                          mnuCloseDatabase,
                          N1,
                          mnuQuitter,
                          mnuLB1Tiret,
                          {&mnuLB1Nom1, &mnuLB1Nom2, &mnuLB1Nom3, &mnuLB1Nom4, &mnuLB1Nom5}},
                 "", "N1", "mnuLB1");

    mnuEdition = MakeItem(this, bar, "mnuEdition");
    // A shortcut works without the menu being opened, so its handler checks for itself whether the
    // command is available.
    mnuCopier = MakeItem(this, *mnuEdition, "mnuCopier", ShortCut('C', ssCtrl));
    mnuSelectAll = MakeItem(this, *mnuEdition, "mnuSelectAll");

    mnuAffichage = MakeItem(this, bar, "mnuAffichage");
    mnuRefresh = MakeItem(this, *mnuAffichage, "mnuRefresh", ShortCut(VK_F5, 0));
    N14 = MakeSeparator(this, *mnuAffichage, "N14");
    mnuDevelopperTout = MakeItem(this, *mnuAffichage, "mnuDevelopperTout");
    mnuDevelopperdossiers = MakeItem(this, *mnuAffichage, "mnuDevelopperdossiers");
    mnuDossierparent = MakeItem(this, *mnuAffichage, "mnuDossierparent");
    mnuReduire = MakeItem(this, *mnuAffichage, "mnuReduire");
    N12 = MakeSeparator(this, *mnuAffichage, "N12");
    mnuFenetreParDefaut = MakeItem(this, *mnuAffichage, "mnuFenetreParDefaut");
    N16 = MakeSeparator(this, *mnuAffichage, "N16");
    mnuPolice = MakeItem(this, *mnuAffichage, "mnuPolice");
    mnuModifierPolice = MakeItem(this, *mnuPolice, "mnuModifierPolice");
    mnuPoliceParDefaut = MakeItem(this, *mnuPolice, "mnuPoliceParDefaut");
    N4 = MakeSeparator(this, *mnuAffichage, "N4");
    mnuLeftPanel = MakeItem(this, *mnuAffichage, "mnuLeftPanel", ShortCut('1', ssCtrl));
    mnuBothPanel = MakeItem(this, *mnuAffichage, "mnuBothPanel", ShortCut('2', ssCtrl));
    mnuRightPanel = MakeItem(this, *mnuAffichage, "mnuRightPanel", ShortCut('3', ssCtrl));

    mnuDossier = MakeItem(this, bar, "mnuDossier");
    mnuAddFolder = MakeItem(this, *mnuDossier, "mnuAddFolder");
    mnuModifyFolder = MakeItem(this, *mnuDossier, "mnuModifyFolder");
    mnuSupprimerDossier = MakeItem(this, *mnuDossier, "mnuSupprimerDossier");
    N6 = MakeSeparator(this, *mnuDossier, "N6");
    mnuDeplacerDossier = MakeItem(this, *mnuDossier, "mnuDeplacerDossier");

    mnuArticle = MakeItem(this, bar, "mnuArticle");
    mnuRechercher = MakeItem(this, *mnuArticle, "mnuRechercher", ShortCut('K', ssCtrl));
    N9 = MakeSeparator(this, *mnuArticle, "N9");
    mnuSearchText = MakeItem(this, *mnuArticle, "mnuSearchText", ShortCut('T', ssCtrl));
    mnuSearchTextNext = MakeItem(this, *mnuArticle, "mnuSearchTextNext", ShortCut(VK_F3, 0));
    mnuSearchTextNext->SetEnabled(false);
    N15 = MakeSeparator(this, *mnuArticle, "N15");
    mnuCreerArticle = MakeItem(this, *mnuArticle, "mnuCreerArticle", ShortCut('A', ssCtrl));
    mnuModifierArticle = MakeItem(this, *mnuArticle, "mnuModifierArticle");
    mnuSupprimerArticle = MakeItem(this, *mnuArticle, "mnuSupprimerArticle");
    N7 = MakeSeparator(this, *mnuArticle, "N7");
    mnuDeplacerArticle = MakeItem(this, *mnuArticle, "mnuDeplacerArticle");
    N8 = MakeSeparator(this, *mnuArticle, "N8");
    mnuAnnexe = MakeItem(this, *mnuArticle, "mnuAnnexe");

    mnuOutils = MakeItem(this, bar, "mnuOutils");
    mnuListeFichiers = MakeItem(this, *mnuOutils, "mnuListeFichiers");
    mnuListeRubriques = MakeItem(this, *mnuOutils, "mnuListeRubriques");
    N10 = MakeSeparator(this, *mnuOutils, "N10");
    mnuExporterDossier = MakeItem(this, *mnuOutils, "mnuExporterDossier");
    N13 = MakeSeparator(this, *mnuOutils, "N13");
    mnuEnvironnement = MakeItem(this, *mnuOutils, "mnuEnvironnement");
    N11 = MakeSeparator(this, *mnuOutils, "N11");
    mnuSaveConfigNow = MakeItem(this, *mnuOutils, "mnuSaveConfigNow");

    mnuHelp = MakeItem(this, bar, "mnuHelp");
    mnuHelpIndex = MakeItem(this, *mnuHelp, "mnuHelpIndex", ShortCut(VK_F1, 0));
    N3 = MakeSeparator(this, *mnuHelp, "N3");
    mnuAbout = MakeItem(this, *mnuHelp, "mnuAbout");
}

// The reduced menu has only File and Help. Its items are separate objects from those of the main
// menu, as an item can belong to one menu only.
void TfrmMain::CreateSecondMenu() {
    SecondMenu = Make<TMainMenu>(this, nullptr, "SecondMenu");
    TMenuItem& bar = SecondMenu->Items();

    MakeFileMenu(this, bar,
                 FileMenu{mnuFichier2,
                          mnuOpenDb2,
                          mnuCreerDatabase2,
                          mnuCloseDatabase2,
                          N2,
                          mnuQuitter2,
                          mnuLB2Tiret,
                          {&mnuLB2Nom1, &mnuLB2Nom2, &mnuLB2Nom3, &mnuLB2Nom4, &mnuLB2Nom5}},
                 "2", "N2", "mnuLB2");
    // Greyed here and given no handler in BindCommands, unlike the Close entry of the main menu.
    mnuCloseDatabase2->SetEnabled(false);

    mnuHelp2 = MakeItem(this, bar, "mnuHelp2");
    mnuHelpIndex2 = MakeItem(this, *mnuHelp2, "mnuHelpIndex2", ShortCut(VK_F1, 0));
    N5 = MakeSeparator(this, *mnuHelp2, "N5");
    mnuAbout2 = MakeItem(this, *mnuHelp2, "mnuAbout2");
}

// The handlers of the command table; a command of a unit not yet built stays unbound.
void TfrmMain::BindCommands() {
    // From this point the form's own events lead to its methods. Each statement below needs the
    // component it names, which is why binding follows creation.
    OnCreate = Bind(this, &TfrmMain::FormCreate);
    OnActivate = Bind(this, &TfrmMain::FormActivate);
    OnResize = Bind(this, &TfrmMain::FormResize);
    // Bind fits only handlers that take the sender alone. Events with more arguments use a lambda,
    // and CanClose is passed by reference so that the handler's answer gets back to the form.
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };

    // A chained assignment gives the same handler to both items. The sender is then the only thing
    // that tells the handler which one was clicked.
    mnuQuitter->OnClick = mnuQuitter2->OnClick = Bind(this, &TfrmMain::mnuQuitterClick);
    mnuEdition->OnClick = Bind(this, &TfrmMain::mnuEditionClick);
    mnuAffichage->OnClick = Bind(this, &TfrmMain::mnuAffichageClick);
    mnuDossier->OnClick = Bind(this, &TfrmMain::mnuDossierClick);
    mnuArticle->OnClick = Bind(this, &TfrmMain::mnuArticleClick);
    mnuHelpIndex->OnClick = mnuHelpIndex2->OnClick = Bind(this, &TfrmMain::mnuHelpIndexClick);
    mnuAbout->OnClick = mnuAbout2->OnClick = Bind(this, &TfrmMain::mnuAboutClick);

    mnuSaveConfigNow->OnClick = Bind(this, &TfrmMain::mnuSaveConfigNowClick);
    mnuEnvironnement->OnClick = Bind(this, &TfrmMain::mnuEnvironnementClick);
    mnuModifierPolice->OnClick = Bind(this, &TfrmMain::mnuModifierPoliceClick);
    mnuPoliceParDefaut->OnClick = Bind(this, &TfrmMain::mnuPoliceParDefautClick);

    btnLeftPanel->OnClick = Bind(this, &TfrmMain::btnLeftPanelClick);
    btnBothPanel->OnClick = Bind(this, &TfrmMain::btnBothPanelClick);
    btnRightPanel->OnClick = Bind(this, &TfrmMain::btnRightPanelClick);
    mnuLeftPanel->OnClick = Bind(this, &TfrmMain::mnuLeftPanelClick);
    mnuBothPanel->OnClick = Bind(this, &TfrmMain::mnuBothPanelClick);
    mnuRightPanel->OnClick = Bind(this, &TfrmMain::mnuRightPanelClick);
    mnuFenetreParDefaut->OnClick = Bind(this, &TfrmMain::mnuFenetreParDefautClick);
    // The three mouse events of the strip belong together: press, move and release make up one
    // drag of the splitter.
    PanelSplit->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        PanelSplitMouseDown(S, B, Sh, X, Y);
    };
    PanelSplit->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) {
        PanelSplitMouseMove(S, Sh, X, Y);
    };
    PanelSplit->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        PanelSplitMouseUp(S, B, Sh, X, Y);
    };

    // Commands of the other units, as they are built:
    // Database commands and the recent list (dbcommands.cpp)
    mnuOpenDb->OnClick = mnuOpenDb2->OnClick = Bind(this, &TfrmMain::mnuOpenDb2Click);
    mnuCreerDatabase->OnClick = mnuCreerDatabase2->OnClick =
        Bind(this, &TfrmMain::mnuCreerDatabase2Click);
    mnuCloseDatabase->OnClick = Bind(this, &TfrmMain::mnuCloseDatabaseClick);
    // Entry n of either File menu runs the same method, so the two recent lists must show the same
    // databases in the same order.
    mnuLB1Nom1->OnClick = mnuLB2Nom1->OnClick = Bind(this, &TfrmMain::mnuLB1Nom1Click);
    mnuLB1Nom2->OnClick = mnuLB2Nom2->OnClick = Bind(this, &TfrmMain::mnuLB1Nom2Click);
    mnuLB1Nom3->OnClick = mnuLB2Nom3->OnClick = Bind(this, &TfrmMain::mnuLB1Nom3Click);
    mnuLB1Nom4->OnClick = mnuLB2Nom4->OnClick = Bind(this, &TfrmMain::mnuLB1Nom4Click);
    mnuLB1Nom5->OnClick = mnuLB2Nom5->OnClick = Bind(this, &TfrmMain::mnuLB1Nom5Click);
    // Display and navigation (navigation.cpp)
    Outline->OnClick = Bind(this, &TfrmMain::OutlineClick);
    mnuRefresh->OnClick = btnRefresh->OnClick = Bind(this, &TfrmMain::mnuRefreshClick);
    mnuDevelopperTout->OnClick = btnDevelopperTout->OnClick =
        Bind(this, &TfrmMain::mnuDevelopperToutClick);
    mnuDevelopperdossiers->OnClick = btnDevelopperDossier->OnClick =
        Bind(this, &TfrmMain::btnDevelopperDossierClick);
    mnuDossierparent->OnClick = btnDossierParent->OnClick =
        Bind(this, &TfrmMain::btnDossierParentClick);
    mnuReduire->OnClick = btnReduire->OnClick = Bind(this, &TfrmMain::mnuReduireClick);
    btnFirst->OnClick = Bind(this, &TfrmMain::btnFirstClick);
    btnPrevious->OnClick = Bind(this, &TfrmMain::btnPreviousClick);
    btnNext->OnClick = Bind(this, &TfrmMain::btnNextClick);
    btnLast->OnClick = Bind(this, &TfrmMain::btnLastClick);
    // Topic text (textedit.cpp)
    btnCopier->OnClick = Bind(this, &TfrmMain::btnCopierClick);
    btnSelectAll->OnClick = Bind(this, &TfrmMain::btnSelectAllClick);
    mnuCopier->OnClick = Bind(this, &TfrmMain::mnuCopierClick);
    mnuSelectAll->OnClick = Bind(this, &TfrmMain::mnuSelectAllClick);
    btnEdit->OnClick = Bind(this, &TfrmMain::btnEditClick);
    // Annex viewer (annex_viewer.cpp)
    mnuAnnexe->OnClick = btnAnnexe->OnClick = Bind(this, &TfrmMain::btnAnnexeClick);
    // Searches (rechercher.cpp, search_commands.cpp)
    mnuRechercher->OnClick = btnChercher->OnClick = Bind(this, &TfrmMain::mnuRechercherClick);
    mnuSearchText->OnClick = btnSearchText->OnClick = Bind(this, &TfrmMain::btnSearchTextClick);
    mnuSearchTextNext->OnClick = btnSearchTextNext->OnClick =
        Bind(this, &TfrmMain::btnSearchTextNextClick);
    // Topics, folders and moves (topic_commands.cpp, folder_commands.cpp, move.cpp)
    mnuCreerArticle->OnClick = btnCreerArticle->OnClick =
        Bind(this, &TfrmMain::mnuCreerArticleClick);
    mnuModifierArticle->OnClick = Bind(this, &TfrmMain::mnuModifierArticleClick);
    mnuSupprimerArticle->OnClick = Bind(this, &TfrmMain::mnuSupprimerArticleClick);
    mnuDeplacerArticle->OnClick = Bind(this, &TfrmMain::mnuDeplacerArticleClick);
    mnuAddFolder->OnClick = btnCreerDossier->OnClick = Bind(this, &TfrmMain::mnuAddFolderClick);
    mnuModifyFolder->OnClick = Bind(this, &TfrmMain::mnuModifyFolderClick);
    mnuSupprimerDossier->OnClick = Bind(this, &TfrmMain::mnuSupprimerDossierClick);
    mnuDeplacerDossier->OnClick = Bind(this, &TfrmMain::mnuDeplacerDossierClick);
    // Key is passed by reference, so the handler can change it; in the VCL, setting it to 0 keeps
    // the control from processing the key any further.
    Outline->OnKeyDown = [this](TObject* S, Word& Key, TShiftState Shift) {
        OutlineKeyDown(S, Key, Shift);
    };
    Outline->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        OutlineMouseDown(S, B, Sh, X, Y);
    };
    // The handler reports through the Accept reference whether the outline takes a drop at this
    // position; OnDragDrop follows only for an accepted one.
    Outline->OnDragOver = [this](TObject* S, TObject* Src, int X, int Y, TDragState St,
                                 bool& Accept) { OutlineDragOver(S, Src, X, Y, St, Accept); };
    Outline->OnDragDrop = [this](TObject* S, TObject* Src, int X, int Y) {
        OutlineDragDrop(S, Src, X, Y);
    };
    // Lists and export (listfile.cpp, listrubr.cpp, frmxport.cpp)
    mnuListeFichiers->OnClick = Bind(this, &TfrmMain::mnuListeFichiersClick);
    mnuListeRubriques->OnClick = Bind(this, &TfrmMain::mnuListeRubriquesClick);
    mnuExporterDossier->OnClick = Bind(this, &TfrmMain::mnuExporterDossierClick);
}

// Writes the fixed menu texts and the first-run notice. Separators and recent entries are not in
// the table: the former already have their hyphen, the latter are filled from the recent list. An
// ampersand marks the next letter as the access key.
void TfrmMain::WriteCaptions() {
    struct Caption {
        TMenuItem* TfrmMain::*item;
        const char* text;
    };
    // The table can be static because it holds member pointers, not addresses inside one form. The
    // loop combines each with this form, so it is built once and fits any instance.
    static const Caption captions[] = {
        {&TfrmMain::mnuFichier, "&File"},
        {&TfrmMain::mnuOpenDb, "&Open database..."},
        {&TfrmMain::mnuCreerDatabase, "C&reate database..."},
        {&TfrmMain::mnuCloseDatabase, "&Close database"},
        {&TfrmMain::mnuQuitter, "&Quit"},
        {&TfrmMain::mnuEdition, "&Edit"},
        {&TfrmMain::mnuCopier, "&Copy"},
        {&TfrmMain::mnuSelectAll, "&Select all"},
        {&TfrmMain::mnuAffichage, "&Display"},
        {&TfrmMain::mnuRefresh, "Refres&h"},
        {&TfrmMain::mnuDevelopperTout, "&Expand all"},
        {&TfrmMain::mnuDevelopperdossiers, "Expand &folders"},
        {&TfrmMain::mnuDossierparent, "P&arent folder"},
        {&TfrmMain::mnuReduire, "&Collapse"},
        {&TfrmMain::mnuFenetreParDefaut, "&Default window"},
        {&TfrmMain::mnuPolice, "Fo&nt"},
        {&TfrmMain::mnuModifierPolice, "&Change..."},
        {&TfrmMain::mnuPoliceParDefaut, "&Default font"},
        {&TfrmMain::mnuLeftPanel, "&Outline only"},
        {&TfrmMain::mnuBothPanel, "O&utline and topic"},
        {&TfrmMain::mnuRightPanel, "Topic onl&y"},
        {&TfrmMain::mnuDossier, "F&older"},
        {&TfrmMain::mnuAddFolder, "&Add..."},
        {&TfrmMain::mnuModifyFolder, "&Modify..."},
        {&TfrmMain::mnuSupprimerDossier, "&Delete"},
        {&TfrmMain::mnuDeplacerDossier, "M&ove..."},
        {&TfrmMain::mnuArticle, "&Topic"},
        {&TfrmMain::mnuRechercher, "Search topic using &keyword..."},
        {&TfrmMain::mnuSearchText, "&Search first topic containing text..."},
        {&TfrmMain::mnuSearchTextNext, "Search next topic containing &text"},
        {&TfrmMain::mnuCreerArticle, "&Add..."},
        {&TfrmMain::mnuModifierArticle, "&Modify..."},
        {&TfrmMain::mnuSupprimerArticle, "&Delete"},
        {&TfrmMain::mnuDeplacerArticle, "M&ove..."},
        {&TfrmMain::mnuAnnexe, "&View annex"},
        {&TfrmMain::mnuOutils, "Too&ls"},
        {&TfrmMain::mnuListeFichiers, "&Annex files list..."},
        {&TfrmMain::mnuListeRubriques, "&Item list..."},
        {&TfrmMain::mnuExporterDossier, "E&xport folder..."},
        {&TfrmMain::mnuEnvironnement, "&Environment..."},
        {&TfrmMain::mnuSaveConfigNow, "&Save configuration now"},
        {&TfrmMain::mnuHelp, "&?"},
        {&TfrmMain::mnuHelpIndex, "&Contents"},
        {&TfrmMain::mnuAbout, "&About VELKARO..."},
        {&TfrmMain::mnuFichier2, "&File"},
        {&TfrmMain::mnuOpenDb2, "&Open database..."},
        {&TfrmMain::mnuCreerDatabase2, "C&reate database..."},
        {&TfrmMain::mnuCloseDatabase2, "&Close database"},
        {&TfrmMain::mnuQuitter2, "&Quit"},
        {&TfrmMain::mnuHelp2, "&?"},
        {&TfrmMain::mnuHelpIndex2, "&Contents"},
        {&TfrmMain::mnuAbout2, "&About VELKARO..."},
    };
    // Follows each item pointer at once, so every item listed must already have been created.
    for (const Caption& c : captions)
        (this->*c.item)->SetCaption(c.text);

    Label1->SetCaption("Thank you for trying VELKARO!");
    Label2->SetCaption("You are trying VELKARO for the first time.");
    Label3->SetCaption("Please keep up with the following steps, in order to use VELKARO now:");
    Label4->SetCaption(
        "1) Create a new directory which will contain the database (for instance C:\\VK_DB).");
    Label5->SetCaption(
        "2) Create the new database in this directory by selecting 'File|Create database'.");
    Label6->SetCaption("This notice will never more be displayed.");
    lblDatabase->SetCaption("");
}

// Only stores the hint texts. Whether they appear depends on the ShowHint setting, which
// ApplyShowHint applies later during start-up.
void TfrmMain::WriteHints() {
    struct Hint {
        TSpeedButton* TfrmMain::*button;
        const char* text;
    };
    static const Hint hints[] = {
        {&TfrmMain::btnRefresh, "Refresh outline"},
        {&TfrmMain::btnLeftPanel, "Show outline only"},
        {&TfrmMain::btnBothPanel, "Show both outline and topic"},
        {&TfrmMain::btnRightPanel, "Show topic only"},
        {&TfrmMain::btnDevelopperTout, "Expand all"},
        {&TfrmMain::btnReduire, "Collapse outline"},
        {&TfrmMain::btnDevelopperDossier, "Expand folders"},
        {&TfrmMain::btnDossierParent, "Parent folder"},
        {&TfrmMain::btnChercher, "Find topic using keyword"},
        {&TfrmMain::btnSearchText, "Search first topic containing text"},
        {&TfrmMain::btnSearchTextNext, "Search next topic containing text"},
        {&TfrmMain::btnCreerDossier, "Add folder"},
        {&TfrmMain::btnCreerArticle, "Add topic"},
        {&TfrmMain::btnAnnexe, "View annex"},
        {&TfrmMain::btnSelectAll, "Select all"},
        {&TfrmMain::btnCopier, "Copy"},
        {&TfrmMain::btnEdit, "Edit"},
        {&TfrmMain::btnFirst, "First item"},
        {&TfrmMain::btnPrevious, "Previous item"},
        {&TfrmMain::btnNext, "Next item"},
        {&TfrmMain::btnLast, "Last item"},
    };
    for (const Hint& h : hints)
        (this->*h.button)->SetHint(h.text);
}

// --- Start-up, activation, shutdown -----------------------------------------------------------

void TfrmMain::FormCreate(TObject*) {
    WriteCaptions();
    WriteHints();
    // Stays true during the whole start, including the pane handlers called below, so that code
    // run meanwhile can tell start-up from normal use.
    Starting = true;
    // Without the database engine nothing below can work, so the program ends here, before the
    // settings are read or the splash window appears.
    if (!IsBdeInstalled()) {
        MessageDlg(PickText("Impossible de lancer VELKARO : BDE non install\xe9.",
                            "Cannot start VELKARO: BDE not installed."),
                   mtError, TMsgDlgButtons{mbOK, mbHelp}, hcNoEngine);
        Halt(0);
    }
    ProgramDir = ExtractFilePath(Application->ExeName());
    // Has to be set before the next call, which builds its search pattern from TempDir.
    TempDir = GetTempDirectory();
    DeleteStaleTempFiles();
    IniFileName = "VELKARO.INI";
    ShowSplashWindow();
    SetCaption(ProgramCaption);

    ComputeDefaultWindowRect();
    // From here on an error is shown and the start goes on, so that the main window always
    // comes up, whatever the settings, the recent list or the last database hold.
    struct StartingEnds {
        // Runs on every way out of FormCreate after this point, by return or by exception, so
        // Starting cannot stay true once the start is over.
        ~StartingEnds() { Starting = false; }
    } startingEnds;
    // The three steps share one guard: when LoadSettings throws, the recent list and the hints are
    // skipped too, and the start continues with the values the globals then hold.
    RunShowingError([this] {
        LoadSettings();
        LoadRecentDatabases(*this);
        ApplyShowHint(*this);
    });

    // The normal position and size are set before the state, so a maximized window has a rectangle
    // to return to when it is restored.
    SetTop(WindowTop);
    SetLeft(WindowLeft);
    SetHeight(WindowHeight);
    SetWidth(WindowWidth);
    PanelLeft->SetWidth(OutlineWidth);
    // The leading colons select the global setting rather than the form's property of the same
    // name. 1 means maximized, 2 minimized, and any other value leaves the window normal.
    if (::WindowState == 1)
        SetWindowState(wsMaximized);
    else if (::WindowState == 2)
        SetWindowState(wsMinimized);

    // 0 shows the outline only, 2 the topic only, and any other value both, so an odd number in
    // the settings still gives a usable layout. Setting a button down does not run its click
    // handler in the VCL, hence the direct call.
    if (SplitType == 0) {
        btnLeftPanel->SetDown(true);
        btnLeftPanelClick(this);
    } else if (SplitType == 2) {
        btnRightPanel->SetDown(true);
        btnRightPanelClick(this);
    } else {
        btnBothPanel->SetDown(true);
        btnBothPanelClick(this);
    }
    SplitterDragging = false;

    // A database that fails while it is read is closed again (and shown), so the window starts
    // without one.
    RunShowingError([this] { OpenDatabase(*this); });
    // DatabaseDir is read after OpenDatabase has run, so the window reflects the outcome of the
    // opening. An empty directory means that no database is open.
    RunShowingError([this] {
        if (DatabaseDir.empty())
            ShowNoDatabaseState(*this);
        else
            ShowDatabaseOpenedState(*this);
    });
    // Comes last because the notice is centred in the client area, which the size, window state
    // and menu set above all affect.
    ShowFirstTimeNotice(*this);
}

// Runs one step and shows a standard exception instead of passing it on, so the caller simply
// continues with its next statement. What the step did before it failed stays done, and anything
// thrown that is not derived from std::exception still gets through.
void TfrmMain::RunShowingError(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Application->HandleException(this, e);
    }
}

void TfrmMain::FormActivate(TObject*) {
    // A refused write of the font keys is shown; the window still takes the focus and the
    // normal cursor, which the splash window's busy cursor waits for.
    std::exception_ptr refused;
    try {
        ApplyFontSettings(*this);
    } catch (const std::exception&) {
        // Keeps the exception itself, with its type, so that it can be thrown again unchanged at
        // the end.
        refused = std::current_exception();
    }
    // The outline gets the focus only with a database open and the outline shown; SplitType 2 is
    // the topic-only layout. CanFocus guards the remaining cases, since the VCL raises an error
    // when focus is set to a control that cannot take it.
    if (!DatabaseDir.empty() && SplitType != 2 && Outline->CanFocus()) Outline->SetFocus();
    SetBusyCursor(false);
    // Kept as the last statement, because nothing after a throw would run.
    if (refused) std::rethrow_exception(refused);
}

// Does the shutdown work and never refuses: CanClose ends up true without asking the user. The
// settings are saved first, while the globals still describe the open database, and the temporary
// files go last, after the database is closed.
void TfrmMain::FormCloseQuery(TObject*, bool& CanClose) {
    SetBusyCursor(true);
    // Settings that cannot be written never keep the program from ending: the error is shown,
    // and the database is closed and the temporary files removed all the same.
    RunShowingError([this] { SaveSettings(*this); });
    CloseDatabase(*this);
    DeleteStaleTempFiles();
    CanClose = true;
}

void TfrmMain::mnuQuitterClick(TObject*) {
    // Goes through OnCloseQuery, so Quit saves and cleans up exactly as the window's own close
    // button does.
    Close();
}

// Called at start and at the end, which also removes files left by a run that did not end
// normally. FindFirst and FindNext return 0 as long as a file was found, and any other value ends
// the loop.
void DeleteStaleTempFiles() {
    TSearchRec found;
    int result = FindFirst(TempDir + "~VKR*.TMP", faAnyFile, found);
    while (result == 0) {
        // The search returns a bare file name, so the directory is put in front again. TempDir
        // must end with a path separator, since nothing is added between the two.
        DeleteFile(TempDir + found.Name);
        result = FindNext(found);
    }
    FindClose(found);
}

// Does nothing unless FirstTime is set. Otherwise it centres the notice: in a client area 640
// wide, the 409 wide panel gets (640 - 409) / 2.0, which is 115.5 and is cut to 115.
void ShowFirstTimeNotice(TfrmMain& frm) {
    if (!FirstTime) return;
    TPanel& notice = *frm.PnlFirstTime;
    notice.SetLeft(static_cast<int>((frm.ClientWidth() - notice.Width()) / 2.0));
    notice.SetTop(static_cast<int>((frm.ClientHeight() - notice.Height()) / 2.0));
    notice.SetVisible(true);
    // The notice lies on the form beside PanelAllClient, which fills the window and could
    // otherwise cover it.
    notice.BringToFront();
}

// --- Command states and help ------------------------------------------------------------------

void TfrmMain::mnuEditionClick(TObject*) {
    mnuCopier->SetEnabled(btnCopier->Enabled());
    mnuSelectAll->SetEnabled(btnSelectAll->Enabled());
}

void TfrmMain::mnuAffichageClick(TObject*) {
    mnuDossierparent->SetEnabled(btnDossierParent->Enabled());
}

// An outline item with children counts as a folder. Item numbers start at 1, and the test for a
// positive number comes first so that Items is not called when nothing is selected. With the top
// item 1 selected, Delete is available but Modify and Move are not; with a folder such as item 5,
// all three are.
void TfrmMain::mnuDossierClick(TObject*) {
    int selected = Outline->SelectedItem();
    bool folder = selected > 0 && Outline->Items(selected).HasItems();
    mnuAddFolder->SetEnabled(btnCreerDossier->Enabled());
    mnuModifyFolder->SetEnabled(folder && selected != 1);
    mnuSupprimerDossier->SetEnabled(folder);
    mnuDeplacerDossier->SetEnabled(folder && selected != 1);
}

// A topic is an item without children whose text is not the placeholder. The placeholder also has
// no children, so without the last test it could be modified, deleted or moved like a topic.
void TfrmMain::mnuArticleClick(TObject*) {
    int selected = Outline->SelectedItem();
    bool topic = selected > 0 && !Outline->Items(selected).HasItems() &&
                 !IsPlaceholderText(Outline->Items(selected).Text());
    mnuModifierArticle->SetEnabled(topic);
    mnuSupprimerArticle->SetEnabled(topic);
    mnuDeplacerArticle->SetEnabled(topic);
    mnuAnnexe->SetEnabled(btnAnnexe->Enabled());
}

void TfrmMain::mnuHelpIndexClick(TObject*) {
    Application->HelpContext(hcContents);
}

void TfrmMain::mnuAboutClick(TObject*) {
    SetBusyCursor(true);
    frmAbout->ShowModal();
}

// --- Settings and fonts -----------------------------------------------------------------------

void TfrmMain::mnuSaveConfigNowClick(TObject*) {
    // Not wrapped in RunShowingError, unlike the save on closing: here a failure simply ends the
    // command and nothing else depends on it.
    SaveSettings(*this);
}

// Copies the settings into the dialog before showing it and back only if it was not cancelled. The
// form object is reused, so without the first part it could show choices from an earlier,
// cancelled visit.
void TfrmMain::mnuEnvironnementClick(TObject*) {
    TfrmEnvironnement& dialog = *frmEnvironnement;
    dialog.lblDatabaseDir->SetCaption(UpperCase(DatabaseDir));
    dialog.chkDelTopic->SetChecked(ConfirmDelTopic);
    dialog.chkDelFolder->SetChecked(ConfirmDelFolder);
    dialog.chkMoveItem->SetChecked(ConfirmMoveItem);
    // The leading colons mean the global setting; the plain name would be the form's own ShowHint
    // property.
    dialog.chkHint->SetChecked(::ShowHint);
    SetBusyCursor(true);
    if (dialog.ShowModal() == mrCancel) return;
    ConfirmDelTopic = dialog.chkDelTopic->Checked();
    ConfirmDelFolder = dialog.chkDelFolder->Checked();
    ConfirmMoveItem = dialog.chkMoveItem->Checked();
    ::ShowHint = dialog.chkHint->Checked();
    // Applied before saving, so the new hint setting takes effect at once even if the write fails.
    ApplyShowHint(*this);
    SaveSettings(*this);
}

// Starts the font dialog from the current settings. Cancel returns before anything is changed;
// otherwise the choice goes into the settings first, and ApplyFontSettings takes it from there.
void TfrmMain::mnuModifierPoliceClick(TObject*) {
    FontFromSettings(FontDialog->Font());
    if (!FontDialog->Execute()) return;
    SettingsFromFont(FontDialog->Font());
    ApplyFontSettings(*this);
}

void TfrmMain::mnuPoliceParDefautClick(TObject*) {
    // Only resets the stored values; the next call is what brings the default font to the window.
    ResetFontSettings();
    ApplyFontSettings(*this);
}

// --- Topic text ----------------------------------------------------------------------------------

void TfrmMain::btnCopierClick(TObject*) {
    TopicMemoCopy(*Memo);
}

void TfrmMain::btnSelectAllClick(TObject*) {
    TopicMemoSelectAll(*Memo);
}

void TfrmMain::mnuCopierClick(TObject* Sender) {
    // Asks the button and not the menu item, whose state is refreshed only when mnuEditionClick
    // runs. This way Ctrl+C does nothing while copying is unavailable.
    if (btnCopier->Enabled()) btnCopierClick(Sender);
}

void TfrmMain::mnuSelectAllClick(TObject* Sender) {
    // Follows the same rule as mnuCopierClick, with the Select all button deciding.
    if (btnSelectAll->Enabled()) btnSelectAllClick(Sender);
}

// Like the copy and select handlers, it only hands on the pane's Memo, which CreateTopicPane made
// read-only.
void TfrmMain::btnEditClick(TObject*) {
    ShowTopicTextReadOnly(*Memo);
}
