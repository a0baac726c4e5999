#pragma once
// The engine as a whole: its registration on the machine, and the making of table files
// (for the build-time template builder).

#include <string>

namespace dbe {

// The engine counts as installed when WIN.INI section [IDAPI] has the key DLLPATH.
bool EngineRegistered();
// Writes DLLPATH (the engine's directory, a DOS path) into WIN.INI [IDAPI]. False when
// WIN.INI cannot be written.
bool RegisterEngine(const std::string& dosDir);

// Creates the table file hostPath (replacing it) from SQL that creates the table named
// tableName, its indexes and any rows, and marks it as a table of this engine. Raises
// EDBEngineError when the SQL fails or does not create that table.
void CreateTableFile(const std::string& hostPath, const std::string& tableName,
                     const std::string& sql);

} // namespace dbe
