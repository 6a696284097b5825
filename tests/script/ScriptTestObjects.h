/*
 * Gives scripts QObject classes to reach through Qt's property system. Nearly all properties bind
 * straight to public fields, so C++ code can set a field and a script sees it at once; Edges alone
 * goes through a getter and setter.
 */
#pragma once
// Objects with published properties of every kind that scripts read and write.
#include "platform/base/Fixed.h"

#include <QObject>

class TTestBase : public QObject {
    Q_OBJECT
public:
    enum Shape { Round, Square, Oval };
    Q_ENUM(Shape)
    enum Side { Left = 1, Top = 2, Right = 4 };
    // Each Side is a separate bit, so Left with Right is 5.
    Q_DECLARE_FLAGS(Sides, Side)
    Q_FLAG(Sides)

    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(ushort Small MEMBER Small)
    Q_PROPERTY(Shape Form MEMBER Form)
    Q_PROPERTY(Sides Edges READ edges WRITE setEdges)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(double Price MEMBER Price)
    Q_PROPERTY(Fixed Width MEMBER Width)
    Q_PROPERTY(QChar Letter MEMBER Letter)
    Q_PROPERTY(qint64 Big MEMBER Big)
    Q_PROPERTY(TTestBase* Buddy MEMBER Buddy)

    Sides edges() const { return Edges; }
    void setEdges(Sides s) { Edges = s; }

    int Count = 0;
    bool Visible = false;
    ushort Small = 0;
    Shape Form = Round;
    Sides Edges;
    QString Caption;
    double Price = 0;
    Fixed Width;
    QChar Letter = QLatin1Char('x');
    qint64 Big = 0;
    // Not owned, and not reset when the other object is deleted.
    TTestBase* Buddy = nullptr;
};

class TTestDerived : public TTestBase {
    Q_OBJECT
};

class TTestOther : public QObject {
    Q_OBJECT
};
