#pragma once
// The main window of VELKARO: its component tree and every command handler.
//
// The components are public fields; the units of the database layer, the outline engine and
// the commands read and write them. The handlers are the published methods of the design; a
// handler is bound to its menu items and buttons in BindCommands (main.cpp).

#include "vcl/forms.h"

#include <functional>
#include <memory>
#include <string>

class TBevel;
class TDataSource;
class TDBMemo;
class TFontDialog;
class TImage;
class TLabel;
class TMainMenu;
class TMemo;
class TMenuItem;
class TOutline;
class TPanel;
class TQuery;
class TSpeedButton;
class TStringList;
class TTable;

class TfrmMain : public TForm {
public:
    explicit TfrmMain(TComponent* AOwner);
    ~TfrmMain() override;

    // --- Client area --------------------------------------------------------------------------
    TPanel* PanelAllClient; // everything that needs an open database
    TPanel* PanelTool;      // the tool bar
    TPanel* Panel2;         // the 13 tool buttons
    TSpeedButton* btnRefresh;
    TSpeedButton* btnLeftPanel; // the three pane buttons form radio group 1
    TSpeedButton* btnBothPanel;
    TSpeedButton* btnRightPanel;
    TSpeedButton* btnDevelopperTout;
    TSpeedButton* btnReduire;
    TSpeedButton* btnDevelopperDossier;
    TSpeedButton* btnDossierParent;
    TSpeedButton* btnChercher;
    TSpeedButton* btnSearchText;
    TSpeedButton* btnSearchTextNext;
    TSpeedButton* btnCreerDossier;
    TSpeedButton* btnCreerArticle;
    TPanel* Panel1; // "Database:" and the open directory
    TLabel* Label7;
    TLabel* lblDatabase;
    TImage* picDossier; // hidden 14x14 pictures of a folder and a topic
    TImage* picArticle;

    TPanel* PanelLeft; // the outline pane
    TOutline* Outline;
    TPanel* PanelSplit; // the splitter at the right edge of PanelLeft

    TPanel* PanelRight; // the topic pane
    TPanel* PanelLabel;
    TImage* picType; // the kind of the shown item
    TLabel* lblMemo; // its title
    TPanel* PanelMarge;
    TMemo* Memo;        // the text of the shown topic
    TPanel* PanelTopic; // the topic bar
    TSpeedButton* btnAnnexe;
    TSpeedButton* btnSelectAll;
    TSpeedButton* btnCopier;
    TSpeedButton* btnEdit;
    TSpeedButton* btnFirst;
    TSpeedButton* btnPrevious;
    TSpeedButton* btnNext;
    TSpeedButton* btnLast;

    TPanel* PanelBarre; // shown while the splitter is dragged

    TPanel* PnlFirstTime; // the first-time notice
    TLabel* Label1;
    TLabel* Label2;
    TBevel* Bevel1;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;

    // --- Lists of strings (the design's hidden list boxes) -----------------------------------
    // lstKeyword, lstOutlCur and lstOutlFic are sorted as a sorted Windows list box.
    std::unique_ptr<TStringList> lstLastBases; // the recent databases
    std::unique_ptr<TStringList> List1;
    std::unique_ptr<TStringList> List2;
    std::unique_ptr<TStringList> List3;
    std::unique_ptr<TStringList> lstOutlCur;
    std::unique_ptr<TStringList> lstOutlFic;
    std::unique_ptr<TStringList> lstKeyword;

    // --- Data access ---------------------------------------------------------------------------
    TTable* TBFolder;
    TTable* tbTopic;
    TTable* tbKeyword;
    TTable* tbAnnexe;
    TTable* tbEnvirnmt;
    TDataSource* DataSourceTopic; // disabled except while DBMemoTopic moves a memo
    TDBMemo* DBMemoTopic;         // hidden; carries TopicMemo between tbTopic and the memos
    TQuery* QueryKW;
    TQuery* QueryAnnexe;
    TQuery* QueryKwTitle;

    TFontDialog* FontDialog;

    // --- Menu while a database is open ---------------------------------------------------------
    TMainMenu* MainMenu;
    TMenuItem* mnuFichier;
    TMenuItem* mnuOpenDb;
    TMenuItem* mnuCreerDatabase;
    TMenuItem* mnuCloseDatabase;
    TMenuItem* N1;
    TMenuItem* mnuQuitter;
    TMenuItem* mnuLB1Tiret;
    TMenuItem* mnuLB1Nom1;
    TMenuItem* mnuLB1Nom2;
    TMenuItem* mnuLB1Nom3;
    TMenuItem* mnuLB1Nom4;
    TMenuItem* mnuLB1Nom5;
    TMenuItem* mnuEdition;
    TMenuItem* mnuCopier;
    TMenuItem* mnuSelectAll;
    TMenuItem* mnuAffichage;
    TMenuItem* mnuRefresh;
    TMenuItem* N14;
    TMenuItem* mnuDevelopperTout;
    TMenuItem* mnuDevelopperdossiers;
    TMenuItem* mnuDossierparent;
    TMenuItem* mnuReduire;
    TMenuItem* N12;
    TMenuItem* mnuFenetreParDefaut;
    TMenuItem* N16;
    TMenuItem* mnuPolice;
    TMenuItem* mnuModifierPolice;
    TMenuItem* mnuPoliceParDefaut;
    TMenuItem* N4;
    TMenuItem* mnuLeftPanel;
    TMenuItem* mnuBothPanel;
    TMenuItem* mnuRightPanel;
    TMenuItem* mnuDossier;
    TMenuItem* mnuAddFolder;
    TMenuItem* mnuModifyFolder;
    TMenuItem* mnuSupprimerDossier;
    TMenuItem* N6;
    TMenuItem* mnuDeplacerDossier;
    TMenuItem* mnuArticle;
    TMenuItem* mnuRechercher;
    TMenuItem* N9;
    TMenuItem* mnuSearchText;
    TMenuItem* mnuSearchTextNext;
    TMenuItem* N15;
    TMenuItem* mnuCreerArticle;
    TMenuItem* mnuModifierArticle;
    TMenuItem* mnuSupprimerArticle;
    TMenuItem* N7;
    TMenuItem* mnuDeplacerArticle;
    TMenuItem* N8;
    TMenuItem* mnuAnnexe;
    TMenuItem* mnuOutils;
    TMenuItem* mnuListeFichiers;
    TMenuItem* mnuListeRubriques;
    TMenuItem* N10;
    TMenuItem* mnuExporterDossier;
    TMenuItem* N13;
    TMenuItem* mnuEnvironnement;
    TMenuItem* N11;
    TMenuItem* mnuSaveConfigNow;
    TMenuItem* mnuHelp;
    TMenuItem* mnuHelpIndex;
    TMenuItem* N3;
    TMenuItem* mnuAbout;

    // --- Menu while no database is open -------------------------------------------------------
    TMainMenu* SecondMenu;
    TMenuItem* mnuFichier2;
    TMenuItem* mnuOpenDb2;
    TMenuItem* mnuCreerDatabase2;
    TMenuItem* mnuCloseDatabase2; // always disabled
    TMenuItem* N2;
    TMenuItem* mnuQuitter2;
    TMenuItem* mnuLB2Tiret;
    TMenuItem* mnuLB2Nom1;
    TMenuItem* mnuLB2Nom2;
    TMenuItem* mnuLB2Nom3;
    TMenuItem* mnuLB2Nom4;
    TMenuItem* mnuLB2Nom5;
    TMenuItem* mnuHelp2;
    TMenuItem* mnuHelpIndex2;
    TMenuItem* N5;
    TMenuItem* mnuAbout2;

    // --- Start-up, activation, shutdown (main.cpp) --------------------------------------------
    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void mnuQuitterClick(TObject* Sender);

    // --- Command states and help (main.cpp) ---------------------------------------------------
    void mnuEditionClick(TObject* Sender);
    void mnuAffichageClick(TObject* Sender);
    void mnuDossierClick(TObject* Sender);
    void mnuArticleClick(TObject* Sender);
    void mnuHelpIndexClick(TObject* Sender);
    void mnuAboutClick(TObject* Sender);

    // --- Settings and fonts (main.cpp) --------------------------------------------------------
    void mnuSaveConfigNowClick(TObject* Sender);
    void mnuEnvironnementClick(TObject* Sender);
    void mnuModifierPoliceClick(TObject* Sender);
    void mnuPoliceParDefautClick(TObject* Sender);

    // --- Panes and geometry (panes.cpp) -------------------------------------------------------
    void FormResize(TObject* Sender);
    void PanelSplitMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PanelSplitMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void PanelSplitMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void btnLeftPanelClick(TObject* Sender);
    void btnBothPanelClick(TObject* Sender);
    void btnRightPanelClick(TObject* Sender);
    void mnuLeftPanelClick(TObject* Sender);
    void mnuBothPanelClick(TObject* Sender);
    void mnuRightPanelClick(TObject* Sender);
    void mnuFenetreParDefautClick(TObject* Sender);

    // --- Handlers performed by the other units --------------------------------------------------
    // Each is defined in one line calling its unit, and bound in BindCommands, as its unit
    // is built.
    // Database commands and the recent list
    void mnuOpenDb2Click(TObject* Sender);
    void mnuCreerDatabase2Click(TObject* Sender);
    void mnuCloseDatabaseClick(TObject* Sender);
    void mnuLB1Nom1Click(TObject* Sender);
    void mnuLB1Nom2Click(TObject* Sender);
    void mnuLB1Nom3Click(TObject* Sender);
    void mnuLB1Nom4Click(TObject* Sender);
    void mnuLB1Nom5Click(TObject* Sender);
    // Display and navigation
    void OutlineClick(TObject* Sender);
    void mnuRefreshClick(TObject* Sender);
    void mnuDevelopperToutClick(TObject* Sender);
    void btnDevelopperDossierClick(TObject* Sender);
    void btnDossierParentClick(TObject* Sender);
    void mnuReduireClick(TObject* Sender);
    void btnFirstClick(TObject* Sender);
    void btnPreviousClick(TObject* Sender);
    void btnNextClick(TObject* Sender);
    void btnLastClick(TObject* Sender);
    // Moves
    void mnuDeplacerDossierClick(TObject* Sender);
    void mnuDeplacerArticleClick(TObject* Sender);
    void OutlineMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OutlineDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                         bool& Accept);
    void OutlineDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    // Topics and folders
    void mnuCreerArticleClick(TObject* Sender);
    void mnuModifierArticleClick(TObject* Sender);
    void mnuSupprimerArticleClick(TObject* Sender);
    void mnuAddFolderClick(TObject* Sender);
    void mnuModifyFolderClick(TObject* Sender);
    void mnuSupprimerDossierClick(TObject* Sender);
    void OutlineKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // Annexes, searches, lists, export
    void btnAnnexeClick(TObject* Sender);
    void mnuRechercherClick(TObject* Sender);
    void btnSearchTextClick(TObject* Sender);
    void btnSearchTextNextClick(TObject* Sender);
    void mnuListeFichiersClick(TObject* Sender);
    void mnuListeRubriquesClick(TObject* Sender);
    void mnuExporterDossierClick(TObject* Sender);
    // Topic text: copy, select all, text window
    void mnuCopierClick(TObject* Sender);
    void mnuSelectAllClick(TObject* Sender);
    void btnCopierClick(TObject* Sender);
    void btnSelectAllClick(TObject* Sender);
    void btnEditClick(TObject* Sender);

private:
    void CreateComponents();
    void CreateToolBar();
    void CreateOutlinePane();
    void CreateTopicPane();
    void CreateFirstTimeNotice();
    void CreateDataAccess();
    void CreateMainMenu();
    void CreateSecondMenu();
    void BindCommands();
    void WriteCaptions();
    void WriteHints();
    // Runs a step whose error is shown in the error box, then goes on after it.
    void RunShowingError(const std::function<void()>& step);
};

extern TFormHolder<TfrmMain> frmMain;

// An event handler of the command table: a method of the main window, kept with its name so
// that the table can be checked against the design.
struct TfrmMainHandler {
    TfrmMain* form;
    void (TfrmMain::*method)(TObject*);
    void operator()(TObject* Sender) const { (form->*method)(Sender); }
};

// Removes the temporary files "~VKR*.TMP" that earlier runs left in TempDir.
void DeleteStaleTempFiles();
// Shows the first-time notice centred in the client area when FirstTime is set.
void ShowFirstTimeNotice(TfrmMain& frm);
