#pragma once

#include <QJsonObject>

// Token trees laid over each other, as a set split over files is put together.
namespace TokenTrees {

// A later token of a path replaces an earlier one; groups merge member by member.
void merge(QJsonObject& into, const QJsonObject& from, int depth = 0);

} // namespace TokenTrees
