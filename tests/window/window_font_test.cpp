// The window's font on its own: the narrowing finds the stretch that trying
// every one from 100 percent down would find, and the faces drawn are the
// ones the program carries.

#include "window/window_font.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTest>
#include <vector>

#include "window/application.h"

using armorchance::CaptionRoom;

namespace {

struct Caption {
  const char* text;
  bool bold;
};

constexpr Caption kCaptions[] = {
    {"Enter armor values without blanks", false},
    {"the base armor and B is tha add-on.", false},
    {"AP", false},
    {"Penetration", true},
};

QFont Face(QFont font, bool bold) {
  if (bold) font.setBold(true);
  return font;
}

// Each caption's room a fraction of its width at full stretch.
std::vector<CaptionRoom> Rooms(const QFont& design, double plainRoom, double boldRoom) {
  std::vector<CaptionRoom> rooms;
  for (const Caption& caption : kCaptions) {
    const QString text = QString::fromLatin1(caption.text);
    const double width = QFontMetricsF(Face(design, caption.bold)).horizontalAdvance(text);
    rooms.push_back({text, width * (caption.bold ? boldRoom : plainRoom), caption.bold, nullptr});
  }
  return rooms;
}

int EveryStretchFromTheTop(QFont font, const std::vector<CaptionRoom>& rooms) {
  for (int stretch = 100; stretch > 50; --stretch) {
    font.setStretch(stretch);
    bool fits = true;
    for (const CaptionRoom& room : rooms) {
      fits =
          fits && QFontMetricsF(Face(font, room.bold)).horizontalAdvance(room.text) <= room.width;
    }
    if (fits) return stretch;
  }
  return 50;
}

}  // namespace

class WindowFontTest : public QObject {
  Q_OBJECT

 private slots:
  void WidestStretchThatFits_data();
  void WidestStretchThatFits();
  void CarriedFontIsTheOneDrawn_data();
  void CarriedFontIsTheOneDrawn();
};

void WindowFontTest::WidestStretchThatFits_data() {
  QTest::addColumn<double>("plainRoom");
  QTest::addColumn<double>("boldRoom");
  QTest::newRow("room to spare") << 1.2 << 1.2;
  QTest::newRow("exactly the full width") << 1.0 << 1.0;
  QTest::newRow("plain a little short") << 0.96 << 1.2;
  QTest::newRow("plain well short") << 0.7 << 1.2;
  QTest::newRow("bold short, plain not") << 1.2 << 0.8;
  QTest::newRow("bold shorter than plain") << 0.95 << 0.75;
  QTest::newRow("just above half") << 0.53 << 1.2;
  QTest::newRow("nothing fits") << 0.4 << 1.2;
  QTest::newRow("bold never fits, plain nearly") << 0.97 << 0.4;
  QTest::newRow("no room at all") << 0.0 << 0.0;
}

void WindowFontTest::WidestStretchThatFits() {
  QFETCH(double, plainRoom);
  QFETCH(double, boldRoom);
  // Measured at full width: the window's own font may come narrowed.
  QFont design = armorchance::DesignFont();
  design.setStretch(QFont::Unstretched);
  const std::vector<CaptionRoom> rooms = Rooms(design, plainRoom, boldRoom);
  const QFont fitted = armorchance::FitFont(design, rooms);
  QCOMPARE(fitted.stretch(), EveryStretchFromTheTop(design, rooms));
  QCOMPARE(fitted.family(), design.family());
  QCOMPARE(fitted.pixelSize(), design.pixelSize());
}

void WindowFontTest::CarriedFontIsTheOneDrawn_data() {
  QTest::addColumn<bool>("bold");
  QTest::addColumn<QString>("face");
  QTest::newRow("regular") << false << ":/fonts/LiberationSans-Regular.ttf";
  QTest::newRow("bold") << true << ":/fonts/LiberationSans-Bold.ttf";
}

// Without "MS Sans Serif" the window draws with the faces it carries, even
// where the system has a font of the same name: their tables are the ones
// read from the program's resources.
void WindowFontTest::CarriedFontIsTheOneDrawn() {
  QFETCH(bool, bold);
  QFETCH(QString, face);
  QFont font = armorchance::DesignFont();
  if (QFontInfo(font).family() == QLatin1String("MS Sans Serif")) {
    QSKIP("MS Sans Serif is installed: the window uses it");
  }
  QCOMPARE(font.family(), QString::fromLatin1(armorchance::kBundledFontFamily));
  QCOMPARE(font.pixelSize(), armorchance::kWindowFontPixels);
  font.setBold(bold);
  QFile file(face);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QRawFont carried(file.readAll(), armorchance::kWindowFontPixels);
  QVERIFY(carried.isValid());
  const QRawFont drawn = QRawFont::fromFont(font);
  QVERIFY(drawn.isValid());
  for (const char* table : {"head", "glyf", "hmtx"}) {
    QVERIFY2(drawn.fontTable(table) == carried.fontTable(table), table);
  }
}

int main(int argc, char** argv) {
  armorchance::TApplication application(argc, argv);
  application.Initialize();
  WindowFontTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_font_test.moc"
