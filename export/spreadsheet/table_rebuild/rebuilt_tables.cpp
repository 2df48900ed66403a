/*
 * Hands out the single process-wide record of rebuilt tables and their line pieces.
 */
#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"

RebuiltTables& GetRebuiltTables() {
  static RebuiltTables rebuilt;
  return rebuilt;
}
