// Writes a template with the command line's names filled in, so that the
// shell completions offer exactly the games, shells, rows and kinds that
// armorchance-cli takes. @GAMES@, @SHELLS@, @ROWS@, @HIT_ROW_KINDS@ and
// @CUPOLA_KINDS@ become space-separated lists.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "cli/names.h"

namespace {

// The names' lists say "a, b, c"; a shell word list wants "a b c".
std::string Words(std::string list) {
  std::string words;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == ',' && i + 1 < list.size() && list[i + 1] == ' ') continue;
    words.push_back(list[i]);
  }
  return words;
}

void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace armorchance::cli;
  if (argc != 3) {
    std::cerr << "usage: fill_names TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "fill_names: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ReplaceAll(text, "@GAMES@", Words(GameList()));
  ReplaceAll(text, "@SHELLS@", Words(ShellList()));
  ReplaceAll(text, "@ROWS@", Words(RowList()));
  ReplaceAll(text, "@HIT_ROW_KINDS@", Words(KindList(0)));
  ReplaceAll(text, "@CUPOLA_KINDS@", Words(KindList(armorchance::kCupolaInput)));
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "fill_names: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
