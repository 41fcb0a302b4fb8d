// Damages a file in place, reproducibly.
//
//   damage_tool truncate FILE SIZE
//   damage_tool zero     FILE OFFSET LENGTH
//   damage_tool random   FILE OFFSET LENGTH SEED
//   damage_tool insert   FILE OFFSET COUNT SEED
//   damage_tool cut      FILE OFFSET LENGTH
//   damage_tool flip     FILE OFFSET LENGTH COUNT SEED
#include "tests/support/Damage.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    auto num = [&](int i) { return a.value(i).toULongLong(); };
    bool ok = false;
    const QString op = a.value(1), file = a.value(2);
    if (op == "truncate" && a.size() == 4)
        ok = damage::truncateTo(file, num(3));
    else if (op == "zero" && a.size() == 5)
        ok = damage::zeroRange(file, num(3), num(4));
    else if (op == "random" && a.size() == 6)
        ok = damage::randomRange(file, num(3), num(4), quint32(num(5)));
    else if (op == "insert" && a.size() == 6)
        ok = damage::insertBytes(file, num(3), num(4), quint32(num(5)));
    else if (op == "cut" && a.size() == 5)
        ok = damage::cutRange(file, num(3), num(4));
    else if (op == "flip" && a.size() == 7)
        ok = damage::flipBytes(file, num(3), num(4), int(num(5)), quint32(num(6)));
    else {
        std::fprintf(stderr, "usage: damage_tool truncate|zero|random|insert|cut|flip FILE ...\n");
        return 2;
    }
    return ok ? 0 : 1;
}
