#pragma once
// The topic dialog: title, text, keywords and annexes of a topic being added or modified. It
// writes nothing; the topic commands read it after OK.

#include "knowledge_base/forms/dialogutil.h"

#include "vcl/forms.h"

#include <cstdint>
#include <memory>
#include <string>

class TButton;
class TEdit;
class TLabel;
class TListBox;
class TMemo;
class TStringList;
class TTabListBox;
class TTabbedNotebook;

// The 114-character descriptor of an annex entry: internal name (1-12), origin (13, "0" new,
// "1" saved), title changed (14), source (15-114: the original name of a saved annex, the
// path of a new one).
namespace annex_descriptor {
inline constexpr size_t Length = 114;
inline constexpr size_t OriginPos = 12;       // 0-based
inline constexpr size_t TitleChangedPos = 13; // 0-based
std::string Make(const std::string& internalName, char origin, char titleChanged,
                 const std::string& source);
std::string InternalName(const std::string& descriptor); // trimmed
std::string Source(const std::string& descriptor);       // trimmed
inline bool IsSaved(const std::string& d) {
    return d.size() > OriginPos && d[OriginPos] == '1';
}
inline bool TitleChanged(const std::string& d) {
    return d.size() > TitleChangedPos && d[TitleChangedPos] == '1';
}
} // namespace annex_descriptor

// The parts of a visible annex entry: the file name before the first TAB, the title after it.
std::string AnnexEntryFileName(const std::string& entry);
std::string AnnexEntryTitle(const std::string& entry);

class TfrmGestArticle : public TOncePerShowingForm {
public:
    explicit TfrmGestArticle(TComponent* AOwner);
    ~TfrmGestArticle() override;

    TLabel* Label5;
    TLabel* lblFolderParent;
    TTabbedNotebook* TabbedNotebook;
    TLabel* Label1;
    TEdit* txtItemTitle;
    TLabel* Label2;
    TMemo* MemoItem;
    TButton* btnEditerMemo;
    TTabListBox* lstAnnexe;
    TButton* btnAddAnnexe;
    TButton* btnModAnnexe;
    TButton* btnDelAnnexe;
    TButton* btnExecAnnexe;
    TListBox* lstCurKeyword;
    TButton* btnAddKeyword;
    TButton* btnDelKeyword;
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;

    // The hidden lists. lstAnnexeSource runs parallel to lstAnnexe too: the whole source
    // path of a new annex (the descriptor keeps at most 100 characters of it), empty for a
    // saved one.
    std::unique_ptr<TStringList> lstAnnexeDescript;
    std::unique_ptr<TStringList> lstAnnexeSource;
    std::unique_ptr<TStringList> lstDelAnnexe;
    std::unique_ptr<TStringList> lstTypeKeyWord;
    std::unique_ptr<TStringList> lstKWfromDB;

    // The file to copy for the new annex at position i of lstAnnexe.
    std::string AnnexSourcePath(int i) const;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnEditerMemoClick(TObject* Sender);
    void btnAddKeywordClick(TObject* Sender);
    void btnDelKeywordClick(TObject* Sender);
    void lstCurKeywordClick(TObject* Sender);
    void btnAddAnnexeClick(TObject* Sender);
    void btnModAnnexeClick(TObject* Sender);
    void btnDelAnnexeClick(TObject* Sender);
    void btnExecAnnexeClick(TObject* Sender);
    void lstAnnexeClick(TObject* Sender);
    void btnAideClick(TObject* Sender);

    void UpdateKeywordButtons();
    void UpdateAnnexButtons();

private:
    void CreateTopicPage();
    void CreateAnnexPage();
    void CreateKeywordPage();
    void ClearLists();
    void LoadSavedTopic();
    void LoadSavedKeywords(int32_t topicKey);
    void LoadSavedAnnexes(int32_t topicKey);
    // Each yields the position where the entry landed.
    int AddKeywordEntry(const std::string& title, const char* origin);
    int AddAnnexEntry(const std::string& entry, const std::string& descriptor,
                      const std::string& source);
    void RefuseTitle(const std::string& message, TMsgDlgButtons buttons, int helpContext,
                     bool selectText);
};

extern TFormHolder<TfrmGestArticle> frmGestArticle;
// 0 add mode, 1 modify mode.
extern int16_t TopicEditMode;
extern std::string OriginalTopicTitle;
extern int32_t SelectedOutlineIndex;
extern int32_t ParentFolderIndex;
