#include <QtTest>
class tst_lookupclasses : public QObject { Q_OBJECT };
QTEST_MAIN(tst_lookupclasses)
#include "tst_lookupclasses.moc"
