#pragma once
// The demo's pages, one per control; each is built in its own file.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

struct DemoPage {
  QString title;
  std::function<QWidget*()> make;
};

QWidget* MeterPage();
QWidget* NumberEditPage();
QWidget* NumericFieldPage();
QWidget* EntryFieldPage();
QWidget* ControllerPage();
QWidget* TableGridPage();
QWidget* TableOptionsPage();
QWidget* ListBoxPage();
QWidget* AlignGridPage();

// Every page in the order the demo shows them as tabs.
inline std::vector<DemoPage> DemoPages() {
  return {
      {QStringLiteral("Progress meter"), MeterPage},
      {QStringLiteral("Numeric edit"), NumberEditPage},
      {QStringLiteral("Numeric field"), NumericFieldPage},
      {QStringLiteral("Entry fields"), EntryFieldPage},
      {QStringLiteral("Controller"), ControllerPage},
      {QStringLiteral("Table grid"), TableGridPage},
      {QStringLiteral("Table options"), TableOptionsPage},
      {QStringLiteral("List box"), ListBoxPage},
      {QStringLiteral("Aligned grid"), AlignGridPage},
  };
}
