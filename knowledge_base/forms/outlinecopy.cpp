#include "knowledge_base/forms/outlinecopy.h"

#include "knowledge_base/forms/main.h"

#include "components/helpers.h"

#include "vcl/outline.h"
#include "vcl/sysutils.h"

void LoadMainOutlineText(const std::function<void(const std::string& fileName)>& load) {
    const std::string temp = MakeTempFileName("VKR");
    try {
        frmMain->Outline->SaveToFile(temp);
        load(temp);
    } catch (...) {
        DeleteFile(temp);
        throw;
    }
    DeleteFile(temp);
}

void CopyMainOutlineFolders(TOutline& target) {
    LoadMainOutlineText([&target](const std::string& fileName) { target.LoadFromFile(fileName); });
    target.BeginUpdate();
    for (int32_t j = 1; j <= target.ItemCount();) {
        if (target.Items(j).HasItems())
            ++j;
        else
            target.Delete(j);
    }
    target.EndUpdate();
}
