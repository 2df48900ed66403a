// screenshot OUT.png: saves the whole screen of the X display in $DISPLAY
// as PNG. A developer tool for pictures of the program's window under Xvfb.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshot OUT.png\n");
    return 2;
  }
  int qtArgumentCount = 1;
  QGuiApplication app(qtArgumentCount, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "screenshot: no screen\n");
    return 1;
  }
  const QPixmap shot = screen->grabWindow(0);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "screenshot: cannot grab the screen or write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
