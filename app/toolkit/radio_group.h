#pragma once
// The radio group BtnEx and its buttons CRadioButton: radios drawn from a
// strip (unchecked, checked, disabled unchecked, disabled checked), of which
// one is checked. A click chooses; setting the value from code only shows
// it, so that the owner's reaction to a choice runs for the user's clicks
// alone.
#include <QObject>
#include <QPointer>
#include <QRect>

#include <array>
#include <vector>

#include "app/toolkit/hover_button.h"

namespace toolkit {

class BtnEx;

class CRadioButton : public CHoverButtonEx {
  Q_OBJECT

 public:
  explicit CRadioButton(QWidget* parent = nullptr);

  void SetGroup(BtnEx* group) { group_ = group; }
  BtnEx* Group() const { return group_; }

  void SetChecked(bool checked) { SetHighlighted(checked); }
  bool IsChecked() const { return IsHighlighted(); }

 protected:
  int StateToDraw() const override;

 private:
  QPointer<BtnEx> group_;
};

class BtnEx : public QObject {
  Q_OBJECT

 public:
  struct Item {
    int value = 0;
    int controlId = 0;
    std::array<int, 4> bitmapIds{};  // the first names the radio's strip
    QRect rect;                      // in the parent's client pixels
  };

  explicit BtnEx(QObject* owner = nullptr);

  // Appends an item; the rectangle runs from (left, top) to (right, bottom),
  // right and bottom excluded.
  void AddItem(int controlId, int bitmap0, int bitmap1, int bitmap2, int bitmap3, int value, int left, int top,
               int right, int bottom);

  // Moves each next radio down by `step` pixels from its item's place; -1
  // (the default) for none.
  void SetSpacingStep(int step) { spacingStep_ = step; }

  // Makes one visible radio per item as children of `parent`, the first one
  // checked. Later calls answer the radios already made.
  const std::vector<QPointer<CRadioButton>>& Create(QWidget& parent);

  // Shows `value` as the chosen one: its radio checked, the others not.
  // Nothing else happens (no focus change, no ValueChosen).
  void SetSelectedValue(int value);

  // The value of the first checked radio; 0 when none is checked.
  int GetSelectedValue() const;

  void EnableAll(bool enabled);
  void RedrawAll();

  // A click on `radio`: selects its value and reports the choice.
  void OnItemClicked(CRadioButton& radio);

  const std::vector<Item>& Items() const { return items_; }
  const std::vector<QPointer<CRadioButton>>& Radios() const { return radios_; }

 Q_SIGNALS:
  // The user chose `value` by clicking its radio.
  void ValueChosen(int value);

 private:
  std::vector<Item> items_;
  std::vector<QPointer<CRadioButton>> radios_;  // owned by their parent widget
  int spacingStep_ = -1;
};

}  // namespace toolkit
