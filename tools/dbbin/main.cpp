// Builds the empty-database template: one table file for each schema file (TABLE.sql gives
// TABLE.DB), packed into DB.BIN.
//   dbbin <schema directory> <output file>

#include "pack.h"

#include "dbe/engine.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged, which table files need. A file that cannot be opened
// throws, and main turns that into exit code 1.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a neighbour file first and renames it over the target, so a failed write leaves the old
// output whole. The inner block closes the stream before the rename.
void WriteAtomically(const fs::path& path, const std::string& bytes) {
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: dbbin <schema directory> <output file>\n";
        return 2;
    }
    try {
        fs::path schemaDir = argv[1];
        fs::path output = argv[2];
        std::vector<fs::path> schemas;
        for (const auto& entry : fs::directory_iterator(schemaDir))
            if (entry.path().extension() == ".sql") schemas.push_back(entry.path());
        // The directory iterator gives no fixed order; sorting makes the order of the pack
        // repeatable.
        std::sort(schemas.begin(), schemas.end());
        // Appends to the name itself, so out/DB.BIN works in out/DB.BIN.work. An error leaves that
        // folder behind, hence the removal before use.
        fs::path work = output;
        work += ".work";
        fs::remove_all(work);
        fs::create_directories(work);
        std::vector<dbbin::PackEntry> entries;
        for (const fs::path& schema : schemas) {
            // FOLDER.sql gives the table FOLDER, the file FOLDER.DB in the work folder and an
            // entry of that name.
            std::string table = schema.stem().string();
            fs::path file = work / (table + ".DB");
            dbe::CreateTableFile(file.string(), table, ReadAll(schema));
            entries.push_back({table + ".DB", ReadAll(file)});
        }
        // Checked before writing, so an incomplete schema does not replace an existing output.
        if (std::none_of(entries.begin(), entries.end(),
                         [](const auto& e) { return e.name == "FOLDER.DB"; }))
            throw std::runtime_error("the schema has no FOLDER table");
        WriteAtomically(output, dbbin::WritePack(entries));
        fs::remove_all(work);
    } catch (const std::exception& e) {
        std::cerr << "dbbin: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
