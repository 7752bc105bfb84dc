#pragma once
// The contents tree of the guide, read from the nested lists of links on its contents page.
#include "help/HelpPage.h"

#include <vector>

struct HelpContentsEntry {
  QString title;
  QString page; // the link as written, "machines.html"
  std::vector<HelpContentsEntry> children;
};

// One entry per link inside a <ul>; a list inside an item holds that item's children.
std::vector<HelpContentsEntry> HelpContentsTree(const HelpPage& contents);
