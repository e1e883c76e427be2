#pragma once
// How a message between the page and the core is described: a struct and the
// list of its fields, each with the name the page knows it by, in the order
// they go on the wire. The binding writes and reads the bytes from these lists
// (wire.h), and messages_ts makes the page's reader and writer of the same
// messages from them, so the two sides cannot come to disagree.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace armorchance::web {

template <class S, class M>
struct Field {
  constexpr Field(std::string_view n, M S::*m, std::string_view a = {})
      : name(n), member(m), about(a) {}
  std::string_view name;
  M S::*member;
  std::string_view about;  // a note on the field for the page's code, if any
};

// Specialised for each message: kName, its name on the page, and kFields, a
// tuple of its fields in wire order.
template <class T>
struct Message;

template <class T>
concept Described = requires {
  Message<T>::kName;
  Message<T>::kFields;
};

// What a call takes when it takes nothing.
struct NoMessage {};
template <>
struct Message<NoMessage> {
  static constexpr std::string_view kName = "NoMessage";
  static constexpr std::tuple<> kFields{};
};

// One call of the page into the core: its name and its handler, whose
// parameter is what the page sends and whose answer, none for a refused
// message, is what the core answers. A call's number on the wire is its
// place in kCalls.
template <class Context, class Request, class Answer>
struct Call {
  using RequestType = Request;
  using AnswerType = Answer;
  std::string_view name;
  std::optional<Answer> (*handler)(Context&, const Request&);
};
template <class Context, class Request, class Answer>
Call(std::string_view, std::optional<Answer> (*)(Context&, const Request&))
    -> Call<Context, Request, Answer>;

// Bytes as they are, not a text: a file that may not be UTF-8 at all.
struct Bytes {
  std::string data;
};

// What a value is on the wire: a little-endian 32-bit integer, a byte 0 or 1,
// the 8 bytes of a double, a text (its byte count, then its UTF-8), bytes
// (their count, then themselves), a flag and the value when the flag is 1, a
// list (its count, then its items), or a message (its fields in order).
enum class WireKind { kInt, kFlag, kDouble, kText, kBytes, kOptional, kList, kMessage };

template <class T>
struct OptionalValue {
  using type = void;
};
template <class T>
struct OptionalValue<std::optional<T>> {
  using type = T;
};

template <class T>
struct ListItem {
  using type = void;
};
template <class T, std::size_t N>
struct ListItem<std::array<T, N>> {
  using type = T;
};
template <class T>
struct ListItem<std::vector<T>> {
  using type = T;
};
template <class T>
struct ListItem<std::span<const T>> {
  using type = T;
};

template <class T>
inline constexpr bool kAlwaysFalse = false;

static_assert(sizeof(int) == 4, "an int goes on the wire as 32 bits");

template <class T>
constexpr WireKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return WireKind::kFlag;
  } else if constexpr (std::is_same_v<T, int>) {
    return WireKind::kInt;
  } else if constexpr (std::is_same_v<T, double>) {
    return WireKind::kDouble;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    return WireKind::kText;
  } else if constexpr (std::is_same_v<T, Bytes>) {
    return WireKind::kBytes;
  } else if constexpr (!std::is_void_v<typename OptionalValue<T>::type>) {
    return WireKind::kOptional;
  } else if constexpr (!std::is_void_v<typename ListItem<T>::type>) {
    return WireKind::kList;
  } else if constexpr (Described<T>) {
    return WireKind::kMessage;
  } else {
    static_assert(kAlwaysFalse<T>, "a field's type has no form on the wire");
  }
}

// The type of a field of the fields' tuple.
template <class F>
struct FieldType;
template <class S, class M>
struct FieldType<Field<S, M>> {
  using type = M;
};
template <class F>
using FieldTypeOf = typename FieldType<std::remove_cvref_t<F>>::type;

// Calls `visit(field)` for each field of a message, in wire order.
template <Described T, class Visit>
constexpr void ForEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, Message<T>::kFields);
}

// Calls `visit(call, std::integral_constant<int, number>)` for each call.
template <class Calls, class Visit>
constexpr void ForEachCall(const Calls& calls, Visit&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visit(std::get<I>(calls), std::integral_constant<int, static_cast<int>(I)>{}), ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Calls>>{});
}

// The message format: a checksum (FNV-1a) of every call, message, field name
// and kind, so that any change to a message makes another format.
constexpr std::uint32_t Checksum(std::uint32_t h, std::string_view s) {
  for (const char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

template <class T>
constexpr std::uint32_t TypeChecksum(std::uint32_t h) {
  constexpr WireKind kind = KindOf<T>();
  constexpr std::array<std::string_view, 8> kLetters = {"i", "f", "d", "t", "b", "o", "l", "m"};
  h = Checksum(h, kLetters[static_cast<std::size_t>(kind)]);
  if constexpr (kind == WireKind::kOptional) {
    return TypeChecksum<typename OptionalValue<T>::type>(h);
  } else if constexpr (kind == WireKind::kList) {
    return TypeChecksum<typename ListItem<T>::type>(h);
  } else if constexpr (kind == WireKind::kMessage) {
    h = Checksum(h, Message<T>::kName);
    ForEachField<T>([&](const auto& field) {
      h = TypeChecksum<FieldTypeOf<decltype(field)>>(Checksum(h, field.name));
    });
    return Checksum(h, "}");
  } else {
    return h;
  }
}

template <class Calls>
constexpr std::uint32_t FormatChecksum(const Calls& calls) {
  std::uint32_t h = Checksum(2166136261u, "armorchance messages");
  ForEachCall(calls, [&](const auto& call, auto) {
    using C = std::remove_cvref_t<decltype(call)>;
    h = Checksum(h, call.name);
    h = TypeChecksum<typename C::RequestType>(h);
    h = TypeChecksum<typename C::AnswerType>(h);
  });
  return h;
}

}  // namespace armorchance::web
