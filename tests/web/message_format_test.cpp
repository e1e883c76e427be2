// The message format, which the page checks against its own before its first
// call, is another for any change to a message: a field renamed, moved,
// added or of another kind, a message renamed, a call renamed or moved.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "message_description.h"

namespace armorchance::web {

// One message with the same members in each variant; each variant describes
// them another way.
template <int kVariant>
struct Toy {
  int count = 0;
  double share = 0;
  std::string name;
  std::vector<int> items;
  std::optional<double> maybe;
};

template <int kVariant>
struct ToyName {
  static constexpr std::string_view kName = "Toy";
};
template <>
struct ToyName<4> {
  static constexpr std::string_view kName = "Plaything";
};

template <int kVariant>
struct Message<Toy<kVariant>> {
  using T = Toy<kVariant>;
  static constexpr std::string_view kName = ToyName<kVariant>::kName;
  static constexpr auto kFields = [] {
    if constexpr (kVariant == 1) {  // a field renamed
      return std::tuple{Field{"count", &T::count}, Field{"part", &T::share},
                        Field{"name", &T::name}};
    } else if constexpr (kVariant == 2) {  // two fields swapped
      return std::tuple{Field{"share", &T::share}, Field{"count", &T::count},
                        Field{"name", &T::name}};
    } else if constexpr (kVariant == 3) {  // a field of another kind under the same name
      return std::tuple{Field{"count", &T::count}, Field{"share", &T::maybe},
                        Field{"name", &T::name}};
    } else if constexpr (kVariant == 5) {  // a field added
      return std::tuple{Field{"count", &T::count}, Field{"share", &T::share},
                        Field{"name", &T::name}, Field{"items", &T::items}};
    } else if constexpr (kVariant == 6) {  // only a note on a field, which no side reads
      return std::tuple{Field{"count", &T::count}, Field{"share", &T::share, "0 to 1"},
                        Field{"name", &T::name}};
    } else {  // 0 and 4, under another message name
      return std::tuple{Field{"count", &T::count}, Field{"share", &T::share},
                        Field{"name", &T::name}};
    }
  }();
};

namespace {

// What a toy call's handler would answer on; the format knows no handler.
struct Toybox {};

template <int kVariant>
constexpr auto kOneCall = std::tuple{Call<Toybox, NoMessage, Toy<kVariant>>{"toy"}};

TEST(MessageFormatTest, IsAnotherForEveryChangeToAMessage) {
  const std::vector<std::uint32_t> formats = {
      FormatChecksum(kOneCall<0>),
      FormatChecksum(kOneCall<1>),
      FormatChecksum(kOneCall<2>),
      FormatChecksum(kOneCall<3>),
      FormatChecksum(kOneCall<4>),
      FormatChecksum(kOneCall<5>),
      FormatChecksum(std::tuple{Call<Toybox, NoMessage, Toy<0>>{"plaything"}}),
      FormatChecksum(std::tuple{Call<Toybox, Toy<0>, NoMessage>{"toy"}}),
      FormatChecksum(std::tuple{Call<Toybox, NoMessage, std::vector<Toy<0>>>{"toy"}}),
      FormatChecksum(std::tuple{Call<Toybox, NoMessage, NoMessage>{"other"},
                                Call<Toybox, NoMessage, Toy<0>>{"toy"}}),
  };
  EXPECT_EQ(std::set<std::uint32_t>(formats.begin(), formats.end()).size(), formats.size());
}

TEST(MessageFormatTest, IsTheSameForTheSameMessages) {
  static_assert(FormatChecksum(kOneCall<0>) == FormatChecksum(kOneCall<0>));
  // A note on a field is for the page's code and leaves the bytes as they are.
  EXPECT_EQ(FormatChecksum(kOneCall<6>), FormatChecksum(kOneCall<0>));
}

}  // namespace
}  // namespace armorchance::web
