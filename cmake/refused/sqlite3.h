// Stands before the compiler's own <sqlite3.h> in the include roots of the program's targets:
// the program reaches SQLite only through the database engine (dbe/).
#error "sqlite3.h is refused to the program: use the database engine (dbe/)"
