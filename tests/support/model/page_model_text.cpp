/*
 * Reads the line-based text format for page models and passes each directive to a
 * PageModelBuilder. The first bad line throws std::runtime_error naming the source and line
 * number. Each line is cut at '#', split on whitespace and wrapped in a LineParser that checks
 * counts and numbers; word options go through ApplyWordOption. A page directive replaces the
 * builder, so only what follows the last one is finished. LoadPageModel, PageModelFrom and
 * PageModelFixtures reach the fixture folder.
 */
#include "support/model/page_model_text.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/test_paths.h"

namespace testsupport {
namespace {

// Holds one line's tokens with the source name and line number for its messages. It keeps only a
// reference to the name, so it must not outlive that string.
class LineParser {
 public:
  LineParser(const std::string& name, int number, std::vector<std::string> tokens)
      : name_(name), number_(number), tokens_(std::move(tokens)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(name_ + ":" + std::to_string(number_) + ": " + what);
  }

  // The message names the first token; ParsePageModel makes a parser only for lines that have
  // tokens, so that token exists.
  void ExpectCount(std::size_t least) const {
    if (tokens_.size() < least) Fail("too few values for '" + tokens_[0] + "'");
  }

  // at() throws std::out_of_range, not the runtime_error that names the place, so callers check
  // the count first, as Box does.
  const std::string& Token(std::size_t index) const { return tokens_.at(index); }
  std::size_t Count() const { return tokens_.size(); }

  // The whole token must be a float: "12.5" gives 12.5, while "12px", "" and "+3" fail, since
  // from_chars takes no leading plus and trailing characters are refused.
  float Number(const std::string& text) const {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) Fail("not a number: " + text);
    return value;
  }
  float Number(std::size_t index) const { return Number(Token(index)); }

  // Four tokens from `first` give x, y, width and height; "table 1 2 3 4" reads Box(1) and so
  // needs five tokens.
  FloatRect Box(std::size_t first) const {
    ExpectCount(first + 4);
    return FloatRect{Number(first), Number(first + 1), Number(first + 2), Number(first + 3)};
  }

 private:
  const std::string& name_;
  int number_;
  std::vector<std::string> tokens_;
};

// Everything from the first '#' on is dropped, so a '#' inside a word also ends the line.
std::vector<std::string> Tokens(const std::string& line) {
  const std::string content = line.substr(0, line.find('#'));
  std::istringstream stream(content);
  std::vector<std::string> tokens;
  for (std::string token; stream >> token;) tokens.push_back(token);
  return tokens;
}

// An option is a key with an optional "=value"; a key without '=' gets an empty value, so "size"
// alone fails as not a number. bold and italic ignore any value.
void ApplyWordOption(const LineParser& parser, const std::string& option, WordSpec& spec) {
  const auto equals = option.find('=');
  const std::string key = option.substr(0, equals);
  const std::string value = equals == std::string::npos ? "" : option.substr(equals + 1);
  if (key == "bold") {
    spec.bold = true;
  } else if (key == "italic") {
    spec.italic = true;
  } else if (key == "order") {
    // The number is read as a float and truncated: "order=3.7" gives 3.
    spec.order = static_cast<int>(parser.Number(value));
  } else if (key == "size") {
    spec.size = parser.Number(value);
  } else if (key == "font") {
    spec.font = value;
  } else if (key == "measured") {
    // Split at the first comma: "measured=5,7" gives width 5 and height 7.
    const auto comma = value.find(',');
    if (comma == std::string::npos) parser.Fail("measured=W,H expected");
    spec.measuredWidth = parser.Number(value.substr(0, comma));
    spec.measuredHeight = parser.Number(value.substr(comma + 1));
  } else {
    parser.Fail("unknown word option: " + option);
  }
}

}  // namespace

// Starts with a default builder, so a text without a page line gives a 612 by 792 page. Every line
// is counted, blank and comment lines too, so messages match the source's line numbers.
LoadedPageModel ParsePageModel(const std::string& text, const std::string& name) {
  std::unique_ptr<PageModelBuilder> builder = std::make_unique<PageModelBuilder>();
  LoadedPageModel loaded;
  std::istringstream stream(text);
  int number = 0;
  for (std::string line; std::getline(stream, line);) {
    ++number;
    std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty()) continue;
    const LineParser parser(name, number, tokens);
    const std::string& directive = parser.Token(0);
    if (directive == "page") {
      parser.ExpectCount(3);
      // Blocks and words given before this line are discarded, and the new page numbers its orders
      // from 0 again.
      builder = std::make_unique<PageModelBuilder>(parser.Number(1), parser.Number(2));
    } else if (directive == "block") {
      builder->Block();
    } else if (directive == "paragraph") {
      builder->Paragraph();
    } else if (directive == "line") {
      builder->Line();
    } else if (directive == "word") {
      // The text and four box numbers are required; every token after them is an option.
      parser.ExpectCount(6);
      WordSpec spec;
      spec.text = parser.Token(1);
      spec.box = parser.Box(2);
      for (std::size_t i = 6; i < parser.Count(); ++i) ApplyWordOption(parser, parser.Token(i), spec);
      builder->Word(spec);
    } else if (directive == "table") {
      // Box checks the count itself, so no separate ExpectCount is needed.
      builder->TableLine(parser.Box(1));
    } else if (directive == "region") {
      builder->TableRegion(parser.Box(1));
    } else if (directive == "dropped") {
      // The OCR count defaults to N and changes only with an "ocr=" third token: "dropped 3 ocr=1"
      // gives 3 and 1. Tokens after the third are ignored.
      parser.ExpectCount(2);
      loaded.droppedCharacters = static_cast<std::size_t>(parser.Number(1));
      loaded.droppedCharactersOcr = loaded.droppedCharacters;
      if (parser.Count() > 2) {
        // rfind from position 0 returns 0 only when the token starts with "ocr=".
        if (parser.Token(2).rfind("ocr=", 0) != 0) parser.Fail("ocr=M expected");
        loaded.droppedCharactersOcr = static_cast<std::size_t>(parser.Number(parser.Token(2).substr(4)));
      }
    } else {
      parser.Fail("unknown directive: " + directive);
    }
  }
  loaded.built = builder->Finish();
  return loaded;
}

// Messages name only the file name, not its folders.
LoadedPageModel LoadPageModel(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  return ParsePageModel(text.str(), path.filename().string());
}

BuiltPage PageModelFrom(const std::string& source) {
  // A source is a file name only when it is longer than four characters, ends in ".txt" and has no
  // newline. "a.txt" is loaded from the fixtures, while ".txt" alone or any multi-line text is
  // parsed as a model.
  const bool isFile = source.size() > 4 && source.compare(source.size() - 4, 4, ".txt") == 0 &&
                      source.find('\n') == std::string::npos;
  if (isFile) return LoadPageModel(FixtureSourcePath("models/" + source)).built;
  return ParsePageModel(source).built;
}

std::vector<std::filesystem::path> PageModelFixtures() {
  std::vector<std::filesystem::path> files;
  // Only the top level of the folder is listed. Sorting makes the order independent of how the
  // directory happens to be read.
  for (const auto& entry : std::filesystem::directory_iterator(FixtureSourcePath("models"))) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace testsupport
