#include "tests/mov/MovTestAccess.h"

#include "engine/ByteHelpers.h"

static bool IsContainer(const QByteArray& type)
{
    static const QList<QByteArray> containers = {"moov", "trak", "mdia", "minf", "stbl", "dinf", "edts"};
    return containers.contains(type);
}

bool ParseAtoms(const QByteArray& data, quint64 from, quint64 to, QList<Atom>& out)
{
    quint64 at = from;
    while (at < to) {
        if (to - at < 8)
            return false;
        Atom a;
        a.offset = at;
        a.size = ReadBE32(data.constData() + at);
        a.type = data.mid(int(at + 4), 4);
        quint64 header = 8;
        if (a.size == 1) {
            if (to - at < 16)
                return false;
            a.size = ReadBE64(data.constData() + at + 8);
            header = 16;
        }
        if (a.size < header || a.size > to - at)
            return false;
        a.body = data.mid(int(at + header), int(a.size - header));
        if (IsContainer(a.type) && !ParseAtoms(data, at + header, at + a.size, a.children))
            return false;
        out.append(a);
        at += a.size;
    }
    return at == to;
}

const Atom* Atom::find(const QByteArray& path) const
{
    const QList<QByteArray> parts = path.split('/');
    const Atom* cur = this;
    for (const QByteArray& p : parts) {
        const Atom* next = nullptr;
        for (const Atom& c : cur->children)
            if (c.type == p) {
                next = &c;
                break;
            }
        if (!next)
            return nullptr;
        cur = next;
    }
    return cur;
}

QList<const Atom*> Atom::all(const QByteArray& name) const
{
    QList<const Atom*> out;
    for (const Atom& c : children)
        if (c.type == name)
            out << &c;
    return out;
}
