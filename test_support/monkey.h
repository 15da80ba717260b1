#pragma once

// What the random-use tests of both windows share: the run's seed and length
// from the environment, the journal of the last events that a failure report
// prints, random texts, and a character typed as a user would type it.

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace monkey {

// MONKEY_SEED, or the test's own seed.
inline quint32 graineDuLancement(quint32 parDefaut)
{
    bool ok = false;
    const quint32 g = qEnvironmentVariable("MONKEY_SEED").toUInt(&ok);
    return ok ? g : parDefaut;
}

// MONKEY_EVENTS, or a short run for the test suite.
inline int evenementsDuLancement()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("MONKEY_EVENTS", &ok);
    return ok && n > 0 ? n : 3000;
}

// The last 300 events, which replay a failing run with its seed.
class Journal
{
public:
    void noter(int rang, const QString &quoi)
    {
        m_lignes.append(QStringLiteral("#%1 %2").arg(rang).arg(quoi));
        if (m_lignes.size() > 300)
            m_lignes.removeFirst();
    }

    QString rapport(const QString &faute, int rang, quint32 graine) const
    {
        return QStringLiteral("%1\nafter event %2 of the run with MONKEY_SEED=%3; last events:\n%4")
            .arg(faute)
            .arg(rang)
            .arg(graine)
            .arg(m_lignes.join(u'\n'));
    }

private:
    QStringList m_lignes;
};

// Up to `longueurMax` characters: mostly from `caracteres`, now and then any
// UTF-16 unit (lone surrogates included) or one of `speciaux`.
inline QString texteAuHasard(QRandomGenerator &g, int longueurMax, const QString &caracteres,
                             const QList<QChar> &speciaux)
{
    QString t;
    const int n = int(g.bounded(longueurMax + 1));
    for (int i = 0; i < n; ++i) {
        switch (g.bounded(8)) {
        case 0: t += QChar(char16_t(g.bounded(1, 0x10000))); break;
        case 1: t += speciaux.at(g.bounded(int(speciaux.size()))); break;
        default: t += caracteres.at(g.bounded(int(caracteres.size())));
        }
    }
    return t;
}

// One character into `w`: printable ASCII as QTest types it, anything else as
// a key event that carries the character.
inline void taperCaractere(QWidget *w, QChar c)
{
    if (c.unicode() < 128 && c.unicode() > 32) {
        QTest::keyClick(w, char(c.unicode()));
        return;
    }
    const Qt::Key k = c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
    QKeyEvent appui(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &relache);
}

// A failed run: the whole report on stderr (QtTest cuts long messages), and
// its first two lines as the test's failure.
#define MONKEY_ECHEC_SI(faute)                                                                                         \
    do {                                                                                                               \
        if (!(faute).isEmpty()) {                                                                                      \
            std::fprintf(stderr, "%s\n", (faute).toUtf8().constData());                                                \
            QFAIL(qPrintable((faute).section(u'\n', 0, 1)));                                                           \
        }                                                                                                              \
    } while (false)

} // namespace monkey
