#include "ComparisonPage.h"

ComparisonPage::ComparisonPage(QWidget* parent) : QWidget(parent) {}

void ComparisonPage::refreshSide(Side, const SideData&) {}

void ComparisonPage::AlignMaximums() {}

void ComparisonPage::FormResize(int) {}
