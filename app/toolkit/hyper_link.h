#pragma once
// HyperLink: a line of text in link blue that opens its target (a web page
// or a mail address) through the shell when clicked, with the hand cursor
// while the pointer is over it.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

#include "app/toolkit/shell.h"

namespace toolkit {

class HyperLink : public QWidget {
  Q_OBJECT

 public:
  explicit HyperLink(Shell& shell, QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString Text() const { return text_; }

  void SetTarget(const QString& target) { target_ = target; }
  QString Target() const { return target_; }

  // The link's own font; without one the widget's font is used.
  void SetLinkFont(const QFont& font);
  void SetTextColour(const QColor& colour);
  QColor TextColour() const { return colour_; }

  bool Visited() const { return visited_; }
  bool IsHovering() const { return hover_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QFont DrawingFont() const { return linkFont_ ? *linkFont_ : font(); }
  void SetHover(bool hover);

  Shell& shell_;
  QString text_;
  QString target_;
  QColor colour_{61, 90, 254};
  std::optional<QFont> linkFont_;
  bool visited_ = false;
  bool hover_ = false;
};

}  // namespace toolkit
