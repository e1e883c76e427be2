// Writes the page's side of the messages of messages.h as TypeScript: an
// interface for each message, a reader for each the core answers with, a
// writer for each the page sends, a function for each call, and the format.
// Usage: messages_ts OUTPUT (web/src/shared/messages.ts is its output, checked in).

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "message_description.h"
#include "messages.h"

namespace armorchance::web {
namespace {

template <class T>
std::string TsType() {
  constexpr WireKind kind = KindOf<T>();
  if constexpr (kind == WireKind::kInt || kind == WireKind::kDouble) {
    return "number";
  } else if constexpr (kind == WireKind::kFlag) {
    return "boolean";
  } else if constexpr (kind == WireKind::kText) {
    return "string";
  } else if constexpr (kind == WireKind::kBytes) {
    return "Uint8Array";
  } else if constexpr (kind == WireKind::kOptional) {
    return TsType<typename OptionalValue<T>::type>() + " | null";
  } else if constexpr (kind == WireKind::kList) {
    using Item = typename ListItem<T>::type;
    const std::string item = TsType<Item>();
    return KindOf<Item>() == WireKind::kOptional ? "(" + item + ")[]" : item + "[]";
  } else {
    return std::string(Message<T>::kName);
  }
}

// An expression that reads a T from the Reader `r`.
template <class T>
std::string ReadExpr() {
  constexpr WireKind kind = KindOf<T>();
  if constexpr (kind == WireKind::kInt) {
    return "r.int()";
  } else if constexpr (kind == WireKind::kFlag) {
    return "r.flag()";
  } else if constexpr (kind == WireKind::kDouble) {
    return "r.double()";
  } else if constexpr (kind == WireKind::kText) {
    return "r.text()";
  } else if constexpr (kind == WireKind::kBytes) {
    return "r.bytes()";
  } else if constexpr (kind == WireKind::kOptional) {
    return "r.flag() ? " + ReadExpr<typename OptionalValue<T>::type>() + " : null";
  } else if constexpr (kind == WireKind::kList) {
    return "r.list(() => " + ReadExpr<typename ListItem<T>::type>() + ")";
  } else {
    return "read" + std::string(Message<T>::kName) + "(r)";
  }
}

// A statement that writes the T `value` to the Writer `w`; `depth` names the
// items of nested lists apart.
template <class T>
std::string WriteStatement(const std::string& value, int depth = 0) {
  constexpr WireKind kind = KindOf<T>();
  if constexpr (kind == WireKind::kInt) {
    return "w.int(" + value + ")";
  } else if constexpr (kind == WireKind::kFlag) {
    return "w.flag(" + value + ")";
  } else if constexpr (kind == WireKind::kDouble) {
    return "w.double(" + value + ")";
  } else if constexpr (kind == WireKind::kText) {
    return "w.text(" + value + ")";
  } else if constexpr (kind == WireKind::kBytes) {
    return "w.bytes(" + value + ")";
  } else if constexpr (kind == WireKind::kOptional) {
    return "w.optional(" + value + ", (x" + std::to_string(depth) + ") => " +
           WriteStatement<typename OptionalValue<T>::type>("x" + std::to_string(depth), depth + 1) +
           ")";
  } else if constexpr (kind == WireKind::kList) {
    const std::string item = "e" + std::to_string(depth);
    return "w.list(" + value + ", (" + item + ") => " +
           WriteStatement<typename ListItem<T>::type>(item, depth + 1) + ")";
  } else {
    return "write" + std::string(Message<T>::kName) + "(w, " + value + ")";
  }
}

class Script {
 public:
  std::string Text() const { return head_ + body_; }

  template <class Request, class Answer>
  void AddCall(std::string_view name, int number) {
    if constexpr (!std::is_same_v<Request, NoMessage>) Add<Request>(kWriter);
    Add<Answer>(kReader);
    std::string fn = std::string(name);
    fn[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(fn[0])));
    const std::string call = "c.call(" + std::to_string(number) + ")";
    calls_ += "\nexport function call" + fn + "(c: Channel";
    if constexpr (std::is_same_v<Request, NoMessage>) {
      calls_ += "): " + TsType<Answer>() + " {\n  c.request();\n";
    } else {
      calls_ += ", request: " + TsType<Request>() + "): " + TsType<Answer>() +
                " {\n  const w = c.request();\n  " + WriteStatement<Request>("request") + ";\n";
    }
    if constexpr (KindOf<Answer>() == WireKind::kMessage) {
      calls_ += "  return read" + std::string(Message<Answer>::kName) + "(" + call + ");\n}\n";
    } else {
      calls_ += "  const r = " + call + ";\n  return " + ReadExpr<Answer>() + ";\n}\n";
    }
  }

  void Finish(std::uint32_t format) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(format));
    head_ =
        "// The messages between the page and the core, written by messages_ts from\n"
        "// their description in src/web/messages.h: do not edit, build the target\n"
        "// web_messages instead. A test fails the build while the two differ.\n"
        "import type { Channel, Reader, Writer } from \"./wire\";\n"
        "\n"
        "// A checksum of every message, which the core reports too.\n"
        "export const kMessageFormat = \"" +
        std::string(hex) + "\";\n";
    body_ += "\n// The calls, by their number in the core." + calls_;
  }

 private:
  static constexpr unsigned kReader = 1;
  static constexpr unsigned kWriter = 2;

  // Adds the interface of T and of every message in it, with a reader or a
  // writer as `uses` asks, once each.
  template <class T>
  void Add(unsigned uses) {
    constexpr WireKind kind = KindOf<T>();
    if constexpr (kind == WireKind::kOptional) {
      Add<typename OptionalValue<T>::type>(uses);
    } else if constexpr (kind == WireKind::kList) {
      Add<typename ListItem<T>::type>(uses);
    } else if constexpr (kind == WireKind::kMessage) {
      const std::string name(Message<T>::kName);
      unsigned& done = done_[name];
      ForEachField<T>([&](const auto& field) { Add<FieldTypeOf<decltype(field)>>(uses); });
      if (done == 0) AddInterface<T>();
      if ((uses & kReader) && !(done & kReader)) AddReader<T>();
      if ((uses & kWriter) && !(done & kWriter)) AddWriter<T>();
      done |= uses | 4;
    }
  }

  // A declaration of T: `head`, a line for each field, then `tail`.
  template <class T>
  void AddDeclaration(const std::string& head, auto line, const std::string& tail) {
    body_ += "\n" + head + " {\n";
    ForEachField<T>([&](const auto& field) {
      body_ += line(std::string(field.name), std::type_identity<FieldTypeOf<decltype(field)>>{},
                    field.about) +
               "\n";
    });
    body_ += tail + "}\n";
  }

  template <class T>
  void AddInterface() {
    AddDeclaration<T>(
        "export interface " + std::string(Message<T>::kName),
        [](const std::string& name, auto type, std::string_view about) {
          std::string line = "  " + name + ": " + TsType<typename decltype(type)::type>() + ";";
          if (!about.empty()) line += " // " + std::string(about);
          return line;
        },
        "");
  }

  template <class T>
  void AddReader() {
    const std::string name(Message<T>::kName);
    AddDeclaration<T>(
        "export function read" + name + "(r: Reader): " + name + " {\n  return",
        [](const std::string& field, auto type, std::string_view) {
          return "    " + field + ": " + ReadExpr<typename decltype(type)::type>() + ",";
        },
        "  };\n");
  }

  template <class T>
  void AddWriter() {
    const std::string name(Message<T>::kName);
    AddDeclaration<T>(
        "export function write" + name + "(w: Writer, v: " + name + "): void",
        [](const std::string& field, auto type, std::string_view) {
          return "  " + WriteStatement<typename decltype(type)::type>("v." + field) + ";";
        },
        "");
  }

  std::map<std::string, unsigned> done_;
  std::string head_;
  std::string body_;
  std::string calls_;
};

}  // namespace
}  // namespace armorchance::web

int main(int argc, char** argv) {
  using namespace armorchance::web;
  if (argc != 2) {
    std::cerr << "usage: messages_ts OUTPUT\n";
    return 2;
  }
  Script script;
  ForEachCall(kCalls, [&](const auto& call, auto number) {
    using C = std::remove_cvref_t<decltype(call)>;
    script.AddCall<typename C::RequestType, typename C::AnswerType>(call.name, number.value);
  });
  script.Finish(kMessageFormat);
  std::ofstream out(argv[1], std::ios::binary);
  out << script.Text();
  out.close();
  if (!out) {
    std::cerr << "messages_ts: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
