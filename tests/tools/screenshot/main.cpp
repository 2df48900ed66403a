// screenshot OUT.png [WIDTHxHEIGHT]: saves the screen of the X display in
// $DISPLAY as PNG, or only its top-left WIDTH x HEIGHT pixels (where the
// program's window opens). A developer tool for pictures of the window
// under Xvfb.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
  int width = -1, height = -1;
  if (argc == 3 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) argc = 0;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: screenshot OUT.png [WIDTHxHEIGHT]\n");
    return 2;
  }
  int qtArgumentCount = 1;
  QGuiApplication app(qtArgumentCount, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "screenshot: no screen\n");
    return 1;
  }
  const QPixmap shot = screen->grabWindow(0, 0, 0, width, height);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "screenshot: cannot grab the screen or write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
