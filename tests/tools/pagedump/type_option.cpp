/*
 * Reads --type N and sets the reader settings of a conversion to that output type;
 * TypeBuildsTables tells whether such a conversion builds tables during the extraction.
 */
#include "type_option.h"

#include <algorithm>
#include <charconv>

#include "model/output_types.h"

bool TakeTypeOption(ModeArguments& arguments, int& outputType) {
  outputType = 0;
  const auto option = std::find(arguments.begin(), arguments.end(), "--type");
  if (option == arguments.end()) return true;
  if (option + 1 == arguments.end()) return false;
  const std::string& text = *(option + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "3x", "0" and "11" fail, and on failure the option stays in the arguments.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 10) return false;
  outputType = value;
  arguments.erase(option, option + 2);
  return true;
}

void ConfigureTypeExtraction(int outputType, ReaderSettings& settings) {
  settings.outputType = outputType;
  settings.layoutMode = 1;
  // A file item's page images are 96 dots per inch unless the user chose.
  settings.imageResolution = 96;
}

// Every value but XLSX and CSV, including 0, gives true.
bool TypeBuildsTables(int outputType) { return outputType != kOutputXlsx && outputType != kOutputCsv; }
