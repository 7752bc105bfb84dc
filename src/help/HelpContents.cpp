#include "help/HelpContents.h"

#include <QRegularExpression>

std::vector<HelpContentsEntry> HelpContentsTree(const HelpPage& contents) {
  // Group 1 a list's start or end (group 2 "/" at its end), else a link: group 3 the target,
  // group 4 its text.
  static const QRegularExpression token(QStringLiteral(R"re((<(/?)ul\b[^>]*>)|<a\s+href="([^"]*)"[^>]*>(.*?)</a>)re"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  std::vector<HelpContentsEntry> root;
  // The lists open at each level, root first; a deeper level is the children of the last
  // entry of the level above.
  std::vector<std::vector<HelpContentsEntry>*> open{&root};
  int depth = 0;
  for (auto it = token.globalMatch(contents.html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.capturedLength(1) > 0) {
      depth += match.capturedLength(2) > 0 ? -1 : 1;
      continue;
    }
    if (depth < 1) continue;
    const size_t level = size_t(depth - 1);
    while (open.size() > level + 1) open.pop_back();
    while (open.size() < level + 1 && !open.back()->empty()) open.push_back(&open.back()->back().children);
    if (open.size() != level + 1) continue; // a list nested without an item to hang it on
    open.back()->push_back({HelpPage::PlainText(match.captured(4)), match.captured(3), {}});
  }
  return root;
}
