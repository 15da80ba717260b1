// The real message box behind the seam: icon, plain text, French buttons,
// which button Enter and Escape press.
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using talvanie::Message;

Q_DECLARE_METATYPE(Message::Icone)
Q_DECLARE_METATYPE(Message::Boutons)

class TstMessageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void box_data()
    {
        QTest::addColumn<Message::Icone>("icone");
        QTest::addColumn<Message::Boutons>("boutons");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QStringList>("textes");
        QTest::addColumn<QString>("parDefaut");
        QTest::addColumn<QString>("echap");

        const QStringList ok{u"OK"_s};
        const QStringList ouiNon{u"Oui"_s, u"Non"_s};
        QTest::newRow("information_ok") << Message::Icone::Information << Message::Boutons::Ok
                                        << QMessageBox::Information << ok << u"OK"_s << u"OK"_s;
        QTest::newRow("question_yes_no") << Message::Icone::Question << Message::Boutons::OuiNon
                                         << QMessageBox::Question << ouiNon << u"Oui"_s << u"Non"_s;
        QTest::newRow("error_ok") << Message::Icone::Erreur << Message::Boutons::Ok << QMessageBox::Critical << ok
                                  << u"OK"_s << u"OK"_s;
        QTest::newRow("warning_ok") << Message::Icone::Avertissement << Message::Boutons::Ok << QMessageBox::Warning
                                    << ok << u"OK"_s << u"OK"_s;
    }
    void box()
    {
        QFETCH(Message::Icone, icone);
        QFETCH(Message::Boutons, boutons);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QStringList, textes);
        QFETCH(QString, parDefaut);
        QFETCH(QString, echap);

        // A text that would be read as markup if the box guessed its format.
        const Message m{icone, u"Codes postaux"_s, u"<b>75001</b> & co"_s, boutons};
        const std::unique_ptr<QMessageBox> boite = talvanie::construireBoite(nullptr, m);
        QCOMPARE(boite->windowTitle(), u"Codes postaux"_s);
        QCOMPARE(boite->text(), u"<b>75001</b> & co"_s);
        QCOMPARE(boite->textFormat(), Qt::PlainText);
        QCOMPARE(boite->icon(), icon);
        QStringList vus;
        for (const QAbstractButton *b : boite->buttons())
            vus.append(b->text());
        vus.sort();
        textes.sort();
        QCOMPARE(vus, textes);
        QVERIFY(boite->defaultButton());
        QCOMPARE(boite->defaultButton()->text(), parDefaut);
        QVERIFY(boite->escapeButton());
        QCOMPARE(boite->escapeButton()->text(), echap);
    }
};

QTEST_MAIN(TstMessageBoxes)
#include "tst_message_boxes.moc"
