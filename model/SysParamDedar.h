#pragma once
// The door-system parameters of a model: the gaps, heights and counts that the door
// calculation needs. They are no catalogue columns: each door system's script fills them,
// and choosing another system (writing SysID) runs that script.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/ModelScriptHost.h"

#include <QPointer>

class TSysParam_ListCollection : public TXMLCollection {
    Q_OBJECT
    // The host that runs the system's script: written as an empty element, never read.
    Q_PROPERTY(QObject* dmDedar_Compil READ dmDedar_Compil WRITE SetdmDedar_Compil)
    Q_PROPERTY(int SysID READ SysID WRITE SetSysID)
    Q_PROPERTY(Fixed OtstDoor READ OtstDoor WRITE SetOtstDoor)
    Q_PROPERTY(Fixed MaxHeightDoor READ MaxHeightDoor WRITE SetMaxHeightDoor)
    Q_PROPERTY(Fixed KolNignRolikDoor READ KolNignRolikDoor WRITE SetKolNignRolikDoor)
    Q_PROPERTY(Fixed KolichVerhSchetDoor READ KolichVerhSchetDoor WRITE SetKolichVerhSchetDoor)
    Q_PROPERTY(Fixed OtstHeight1 READ OtstHeight1 WRITE SetOtstHeight1)
    Q_PROPERTY(Fixed OtstHeight2 READ OtstHeight2 WRITE SetOtstHeight2)
public:
    // No system (-1), numbers 0, no host: the model hands its host right after creating it.
    explicit TSysParam_ListCollection(QObject* parent = nullptr);

    QObject* dmDedar_Compil() const { return host_; }
    // Stores the reference; the host is not owned. Anything but a model's host counts as none.
    void SetdmDedar_Compil(QObject* host);
    TModelScriptHost* Host() const { return host_; }

    int SysID() const { return sysId_; }
    // Stores the id, then, when it differs from the previous one, runs the system's script.
    void SetSysID(int value);
    // Runs the script of the stored system through the held host (nothing without one).
    void ApplySysID();

    Fixed OtstDoor() const { return otstDoor_; }                        // door gap
    Fixed MaxHeightDoor() const { return maxHeightDoor_; }              // largest door height
    Fixed KolNignRolikDoor() const { return kolNignRolikDoor_; }        // bottom rollers per door
    Fixed KolichVerhSchetDoor() const { return kolichVerhSchetDoor_; }  // top brush pieces per door
    Fixed OtstHeight1() const { return otstHeight1_; }                  // height allowances
    Fixed OtstHeight2() const { return otstHeight2_; }
    void SetOtstDoor(Fixed value) { otstDoor_ = value; }
    void SetMaxHeightDoor(Fixed value) { maxHeightDoor_ = value; }
    void SetKolNignRolikDoor(Fixed value) { kolNignRolikDoor_ = value; }
    void SetKolichVerhSchetDoor(Fixed value) { kolichVerhSchetDoor_ = value; }
    void SetOtstHeight1(Fixed value) { otstHeight1_ = value; }
    void SetOtstHeight2(Fixed value) { otstHeight2_ = value; }

    // From other parameters: the six numbers, then the system id through SetSysID, so that a
    // different system's script runs once (and may overwrite the numbers just copied). The
    // host stays this object's own.
    void Assign(const QObject* source) override;

private:
    QPointer<TModelScriptHost> host_;
    int sysId_ = -1;
    Fixed otstDoor_;
    Fixed maxHeightDoor_;
    Fixed kolNignRolikDoor_;
    Fixed kolichVerhSchetDoor_;
    Fixed otstHeight1_;
    Fixed otstHeight2_;
};
