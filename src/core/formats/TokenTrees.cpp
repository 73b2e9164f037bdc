/*
 * Lays one JSON tree over another in place, going down where both hold a group and replacing the
 * member otherwise.
 */
#include "TokenTrees.h"

using namespace Qt::StringLiterals;

namespace TokenTrees {

void merge(QJsonObject& into, const QJsonObject& from, int depth)
{
    for (auto member = from.constBegin(); member != from.constEnd(); ++member) {
        const QJsonValue there = into.value(member.key());
        // An object with `$value` is a token, replaced whole so that nothing of the earlier one
        // lingers; from depth 64 groups are replaced too, which bounds the recursion.
        const bool groups = depth < 64 && there.isObject() && member->isObject() &&
                            !there.toObject().contains(u"$value"_s) &&
                            !member->toObject().contains(u"$value"_s);
        if (!groups) {
            into.insert(member.key(), *member);
            continue;
        }
        QJsonObject group = there.toObject();
        merge(group, member->toObject(), depth + 1);
        into.insert(member.key(), group);
    }
}

} // namespace TokenTrees
