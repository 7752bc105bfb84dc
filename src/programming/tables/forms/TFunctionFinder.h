#pragma once
// The "Function Finder" beside an entry of function codes: every catalogue key, ordered
// by title, with its function code, so the user can look up the code to type. It only
// shows; nothing is chosen from it.
#include <QTableWidget>

class TFunctionFinder : public QTableWidget {
  Q_OBJECT
public:
  explicit TFunctionFinder(QWidget* parent = nullptr);

  // Fills the rows from a new catalogue, in title order.
  void Fill();
};
