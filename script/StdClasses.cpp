/*
 * Makes the lists, collections, string lists, streams and components of the Classes unit usable
 * from scripts by registering small wrappers for their members. A wrapper gets the object of the
 * call through Self, converts its arguments, calls the C++ method and puts the result into the
 * value it was given; a setter finds the assigned value there instead. Objects that a script
 * creates are handed to AdoptObject. RegisterClassesAdapter drives the whole registration, and the
 * event class works in the other direction, letting C++ code call a script procedure.
 */
#include "script/StdClasses.h"

#include "script/ScriptError.h"
#include "script/ScriptExceptionClasses.h"
#include "script/ScriptRun.h"
#include "script/StdClassesComponents.h"
#include "script/StdClassesLists.h"
#include "script/StdClassesStreams.h"
#include "script/StdObjects.h"

namespace ScriptClass {
// Exceptions of the unit's classes, so that a script's E.ClassName names them.
class EListError : public Exception {
    Q_OBJECT
};
class EStringListError : public Exception {
    Q_OBJECT
};
// Superclass of the four stream errors that follow, as their meta-objects report. The classes of
// this namespace serve the registration at the end of RegisterClassesAdapter; the errors thrown by
// ReadBuffer and WriteBuffer are named without the namespace.
class EStreamError : public Exception {
    Q_OBJECT
};
class EFCreateError : public EStreamError {
    Q_OBJECT
};
class EFOpenError : public EStreamError {
    Q_OBJECT
};
class EReadError : public EStreamError {
    Q_OBJECT
};
class EWriteError : public EStreamError {
    Q_OBJECT
};
class EComponentError : public Exception {
    Q_OBJECT
};
}  // namespace ScriptClass

namespace {

using V = ScriptValue;
using Args = TScriptInterpArgs;
using A = TScriptInterpAdapter;

const QString kUnit = QStringLiteral("Classes");

// For parameters that take an object of any class, such as the object stored beside a string;
// ObjectArg is used where a particular class is needed.
QObject* AnyObject(const V& value) { return ConvertToKind(value, sk::Object).asObject(); }

// Because this goes through LibInt, a script's True used as an index means -1, not 1.
int IntArg(const Args& args, int i) { return LibInt(args.arg(i)); }
QString TextArg(const Args& args, int i) { return LibText(args.arg(i)); }

V ObjectOrNil(QObject* o) { return ObjectToValue(o); }

// A pointer value of a list: an object stays an object (so the script can use it again), a
// pointer or a number is an address.
TListItem ItemArg(const V& v) {
    using T = V::Tag;
    // The tag is examined instead of converting the value, so that an object and a number stay
    // distinguishable. Texts, floats and Booleans are refused rather than turned into addresses. A
    // negative number wraps to the width of a pointer: -1 becomes the address with all bits set.
    switch (v.tag()) {
    case T::Empty: case T::Null: return {};
    case T::Object: return TListItem::object(v.asObject());
    case T::Pointer: return TListItem::address(v.asPointer());
    case T::SmallInt: case T::Integer: case T::Byte: case T::Word: return TListItem::address(uintptr_t(v.rawInt()));
    default: InvalidCast();
    }
}

// Reverses ItemArg except that the integer kind is lost: a 5 that was added comes back as a
// pointer value holding 5.
V ItemValue(const TListItem& item) {
    if (item.isObject()) return ObjectToValue(item.object());
    return PointerToValue(item.value());
}

void AddClass(A& r, const QMetaObject* cls, const char* name) { r.AddClass(kUnit, cls, QString::fromLatin1(name)); }

// The names are passed without numbers, so their order in a list is all that can fix their values.
// Inserting or moving a name shifts the ones after it.
void AddConstants(A& r, std::initializer_list<const char*> names) { AddCountedConstants(r, kUnit, names); }

// TList --------------------------------------------------------------------------------------

TList* L(const Args& a) { return Self<TList>(a); }

// In this and the following registrations, the number after a wrapper is its argument count. An
// indexed setter gets the index in the arguments and the new item in v, so Items[2] := X arrives
// as argument 0 = 2 and v = X. The byDefault pair repeats the Items wrappers so that both ways of
// indexing act alike, and a change to one must be made to the other.
void RegisterList(A& r) {
    AddClass(r, &TList::staticMetaObject, "TList");
    StdMembers(r, &TList::staticMetaObject)
        .get("Create", [](V& v, Args&) { v = AdoptObject(new TList); })
        .get("Add", [](V& v, Args& a) { v = V::fromInt(L(a)->Add(ItemArg(a.arg(0)))); }, 1)
        .get("Clear", [](V&, Args& a) { L(a)->Clear(); })
        .get("Delete", [](V&, Args& a) { L(a)->Delete(IntArg(a, 0)); }, 1)
        .get("Exchange", [](V&, Args& a) { L(a)->Exchange(IntArg(a, 0), IntArg(a, 1)); }, 2)
        .get("Expand", [](V& v, Args& a) { v = ObjectToValue(L(a)->Expand()); })
        .get("First", [](V& v, Args& a) { v = ItemValue(L(a)->First()); })
        .get("IndexOf", [](V& v, Args& a) { v = V::fromInt(L(a)->IndexOf(ItemArg(a.arg(0)))); }, 1)
        .get("Insert", [](V&, Args& a) { L(a)->Insert(IntArg(a, 0), ItemArg(a.arg(1))); }, 2)
        .get("Last", [](V& v, Args& a) { v = ItemValue(L(a)->Last()); })
        .get("Move", [](V&, Args& a) { L(a)->Move(IntArg(a, 0), IntArg(a, 1)); }, 2)
        .get("Remove", [](V& v, Args& a) { v = V::fromInt(L(a)->Remove(ItemArg(a.arg(0)))); }, 1)
        .get("Pack", [](V&, Args& a) { L(a)->Pack(); })
        // Sorting takes a compare routine, which scripts cannot pass.
        .absent("Sort", "TList.Sort", 1)
        .getSet("Capacity", [](V& v, Args& a) { v = V::fromInt(L(a)->Capacity()); },
                [](V& v, Args& a) { L(a)->SetCapacity(LibInt(v)); })
        .getSet("Count", [](V& v, Args& a) { v = V::fromInt(L(a)->Count()); },
                [](V& v, Args& a) { L(a)->SetCount(LibInt(v)); })
        .iget("Items", [](V& v, Args& a) { v = ItemValue(L(a)->Get(IntArg(a, 0))); })
        .iset("Items", [](V& v, Args& a) { L(a)->Put(IntArg(a, 0), ItemArg(v)); })
        .byDefault([](V& v, Args& a) { v = ItemValue(L(a)->Get(IntArg(a, 0))); },
                   [](V& v, Args& a) { L(a)->Put(IntArg(a, 0), ItemArg(v)); })
        // The raw item array: scripts have no memory of their own to read it with.
        .absent("List", "TList.List");
}

// TPersistent, TCollectionItem, TCollection --------------------------------------------------

// Items a script makes live with their collection: freed with it, or by the script.
V AdoptItem(TXMLCollectionItem* item) {
    // A QObject deletes its children, so this parent is what makes the item go with its
    // collection. Without a collection the parent is null and only the AdoptObject call below
    // takes charge of the item.
    item->setParent(item->Collection());
    return AdoptObject(item);
}

TXMLCollectionItem* Item(const Args& a) { return Self<TXMLCollectionItem>(a); }
TXMLCollection* Coll(const Args& a) { return Self<TXMLCollection>(a); }

void RegisterPersistent(A& r) {
    AddClass(r, &TPersistent::staticMetaObject, "TPersistent");
    StdMembers(r, &TPersistent::staticMetaObject)
        .get("Assign", [](V&, Args& a) { Self<TPersistent>(a)->Assign(ObjectArg<TPersistent>(a.arg(0))); }, 1)
        .get("GetNamePath", [](V& v, Args& a) { v = TextValue(Self<TPersistent>(a)->GetNamePath()); });

    AddClass(r, &TCollectionItem::staticMetaObject, "TCollectionItem");
    StdMembers(r, &TCollectionItem::staticMetaObject).get("Create", [](V& v, Args& a) {
        v = AdoptItem(new TCollectionItem(ObjectArg<TXMLCollection>(a.arg(0))));
    }, 1);
    // These members hang on the base class, so they also serve items that are not a
    // TCollectionItem. Only Create belongs to the derived class above.
    StdMembers(r, &TXMLCollectionItem::staticMetaObject)
        .getSet("Collection", [](V& v, Args& a) { v = ObjectOrNil(Item(a)->Collection()); },
                [](V& v, Args& a) {
                    TXMLCollectionItem* item = Item(a);
                    // The move comes first because the next line asks the item for its collection
                    // and must get the new one.
                    item->SetCollection(ObjectArg<TXMLCollection>(v));
                    // An item moved from collection A to B needs B as its parent too, or freeing A
                    // would delete an item that B still lists. An item the run does not own keeps
                    // the parent its creator gave it.
                    if (ScriptRunContext::current().owns(item)) item->setParent(item->Collection());
                })
        .get("ID", [](V& v, Args& a) { v = V::fromInt(Item(a)->ID()); })
        .getSet("Index", [](V& v, Args& a) { v = V::fromInt(Item(a)->Index()); },
                [](V& v, Args& a) { Item(a)->SetIndex(LibInt(v)); })
        .getSet("DisplayName",
                [](V& v, Args& a) {
                    // Only a TCollectionItem carries a display name of its own; for other items
                    // the class name stands in.
                    auto* own = qobject_cast<TCollectionItem*>(Item(a));
                    v = TextValue(own ? own->DisplayName() : PersistentClassName(*Item(a)->metaObject()));
                },
                [](V& v, Args& a) {
                    // For an item of another class the assignment is silently ignored.
                    if (auto* own = qobject_cast<TCollectionItem*>(Item(a))) own->SetDisplayName(LibText(v));
                });

    AddClass(r, &TCollection::staticMetaObject, "TCollection");
    StdMembers(r, &TCollection::staticMetaObject).get("Create", [](V& v, Args& a) {
        const QMetaObject* itemClass = ValueToClass(a.arg(0));
        // A collection is bound to its item class when it is constructed, so a missing class is
        // refused before anything is created.
        if (!itemClass) InvalidCast();
        v = AdoptObject(new TCollection(itemClass));
    }, 1);
    // BeginUpdate and EndUpdate still evaluate Coll(a), so the object of the call goes through
    // Self as in the other members, although nothing else happens.
    StdMembers(r, &TXMLCollection::staticMetaObject)
        .get("Add", [](V& v, Args& a) { v = AdoptItem(Coll(a)->Add()); })
        .get("Assign", [](V&, Args& a) { Coll(a)->Assign(ObjectArg<TPersistent>(a.arg(0))); }, 1)
        // Nothing watches a collection here, so its updates need no bracket.
        .get("BeginUpdate", [](V&, Args& a) { Coll(a); })
        .get("EndUpdate", [](V&, Args& a) { Coll(a); })
        .get("Clear", [](V&, Args& a) { Coll(a)->Clear(); })
        .get("FindItemID", [](V& v, Args& a) { v = ObjectOrNil(Coll(a)->FindItemID(IntArg(a, 0))); }, 1)
        .get("Count", [](V& v, Args& a) { v = V::fromInt(Coll(a)->Count()); })
        // The item class as a class value: an object value cannot hold a class here.
        .get("ItemClass", [](V& v, Args& a) { v = ClassToValue(Coll(a)->ItemClass().metaObject); })
        .iget("Items", [](V& v, Args& a) { v = ObjectToValue(Coll(a)->GetItem(IntArg(a, 0))); })
        .iset("Items", [](V& v, Args& a) {
            // Assigning to Items[i] copies into the item already there: the collection keeps its
            // own object and the source stays separate. The source is converted before the target
            // is looked up, so a failed conversion changes nothing.
            TXMLCollectionItem* source = ObjectArg<TXMLCollectionItem>(v);
            Coll(a)->GetItem(IntArg(a, 0))->Assign(source);
        })
        .byDefault([](V& v, Args& a) { v = ObjectToValue(Coll(a)->GetItem(IntArg(a, 0))); },
                   [](V& v, Args& a) {
                       // Kept the same as the Items setter above, so both forms copy and neither
                       // replaces the item.
                       TXMLCollectionItem* source = ObjectArg<TXMLCollectionItem>(v);
                       Coll(a)->GetItem(IntArg(a, 0))->Assign(source);
                   });
}

// TStrings, TStringList ----------------------------------------------------------------------

TStrings* S(const Args& a) { return Self<TStrings>(a); }
// For the members that TStrings does not have, such as Find and Sort; the shared ones go through
// S.
TStringList* SL(const Args& a) { return Self<TStringList>(a); }

// This and the next seven wrappers are named functions rather than lambdas because they are
// registered more than once, for TStrings and TStringList or for Strings and the default property.
void StringsAdd(V& v, Args& a) { v = V::fromInt(S(a)->Add(TextArg(a, 0))); }
void StringsClear(V&, Args& a) { S(a)->Clear(); }
void StringsDelete(V&, Args& a) { S(a)->Delete(IntArg(a, 0)); }
void StringsExchange(V&, Args& a) { S(a)->Exchange(IntArg(a, 0), IntArg(a, 1)); }
void StringsIndexOf(V& v, Args& a) { v = V::fromInt(S(a)->IndexOf(TextArg(a, 0))); }
void StringsInsert(V&, Args& a) { S(a)->Insert(IntArg(a, 0), TextArg(a, 1)); }
void StringsGet(V& v, Args& a) { v = TextValue(S(a)->Get(IntArg(a, 0))); }
void StringsPut(V& v, Args& a) { S(a)->Put(IntArg(a, 0), LibText(v)); }

void RegisterStrings(A& r) {
    AddClass(r, &TStrings::staticMetaObject, "TStrings");
    // Names, Objects and Strings are indexed by position, while Values reads its index as a text.
    // Count has no setter here, unlike that of TList, so a script cannot resize a string list
    // through it.
    StdMembers(r, &TStrings::staticMetaObject)
        .get("Add", StringsAdd, 1)
        .get("AddObject", [](V& v, Args& a) { v = V::fromInt(S(a)->AddObject(TextArg(a, 0), AnyObject(a.arg(1)))); }, 2)
        .get("Append", [](V&, Args& a) { S(a)->Append(TextArg(a, 0)); }, 1)
        .get("AddStrings", [](V&, Args& a) {
            // A null list adds nothing and raises no error.
            if (TStrings* other = ObjectArg<TStrings>(a.arg(0))) S(a)->AddStrings(*other);
        }, 1)
        .get("Assign", [](V&, Args& a) { S(a)->Assign(ObjectArg<TPersistent>(a.arg(0))); }, 1)
        .get("BeginUpdate", [](V&, Args& a) { S(a)->BeginUpdate(); })
        .get("EndUpdate", [](V&, Args& a) { S(a)->EndUpdate(); })
        .get("Clear", StringsClear)
        .get("Delete", StringsDelete, 1)
        .get("Equals", [](V& v, Args& a) {
            // A null argument gives False; the && keeps it from being dereferenced.
            TStrings* other = ObjectArg<TStrings>(a.arg(0));
            v = V::fromBool(other && S(a)->Equals(*other));
        }, 1)
        .get("Exchange", StringsExchange, 2)
        .get("IndexOf", StringsIndexOf, 1)
        .get("IndexOfName", [](V& v, Args& a) { v = V::fromInt(S(a)->IndexOfName(TextArg(a, 0))); }, 1)
        .get("IndexOfObject", [](V& v, Args& a) { v = V::fromInt(S(a)->IndexOfObject(AnyObject(a.arg(0)))); }, 1)
        .get("Insert", StringsInsert, 2)
        .get("InsertObject", [](V&, Args& a) { S(a)->InsertObject(IntArg(a, 0), TextArg(a, 1), AnyObject(a.arg(2))); }, 3)
        .get("LoadFromFile", [](V&, Args& a) { S(a)->LoadFromFile(TextArg(a, 0)); }, 1)
        .get("SaveToFile", [](V&, Args& a) { S(a)->SaveToFile(TextArg(a, 0)); }, 1)
        .get("LoadFromStream", [](V&, Args& a) {
            // A null stream leaves the strings as they were, without an error; SaveToStream below
            // skips its work in the same way.
            if (TStream* s = ObjectArg<TStream>(a.arg(0))) S(a)->LoadFromStream(*s);
        }, 1)
        .get("SaveToStream", [](V&, Args& a) {
            if (TStream* s = ObjectArg<TStream>(a.arg(0))) S(a)->SaveToStream(*s);
        }, 1)
        .get("Move", [](V&, Args& a) { S(a)->Move(IntArg(a, 0), IntArg(a, 1)); }, 2)
        .getSet("Capacity", [](V& v, Args& a) { v = V::fromInt(S(a)->Capacity()); },
                [](V& v, Args& a) { S(a)->SetCapacity(LibInt(v)); })
        .getSet("CommaText", [](V& v, Args& a) { v = TextValue(S(a)->CommaText()); },
                [](V& v, Args& a) { S(a)->SetCommaText(LibText(v)); })
        .get("Count", [](V& v, Args& a) { v = V::fromInt(S(a)->GetCount()); })
        .iget("Names", [](V& v, Args& a) { v = TextValue(S(a)->Names(IntArg(a, 0))); })
        .iget("Values", [](V& v, Args& a) { v = TextValue(S(a)->Values(TextArg(a, 0))); })
        .iset("Values", [](V& v, Args& a) { S(a)->SetValues(TextArg(a, 0), LibText(v)); })
        .iget("Objects", [](V& v, Args& a) { v = ObjectOrNil(S(a)->GetObject(IntArg(a, 0))); })
        .iset("Objects", [](V& v, Args& a) { S(a)->PutObject(IntArg(a, 0), AnyObject(v)); })
        .iget("Strings", StringsGet)
        .iset("Strings", StringsPut)
        .byDefault(StringsGet, StringsPut)
        .getSet("Text", [](V& v, Args& a) { v = TextValue(S(a)->Text()); },
                [](V& v, Args& a) { S(a)->SetText(LibText(v)); })
        // No adapter is ever set here: the interface reads as nil.
        .get("StringsAdapter", [](V& v, Args& a) {
            S(a);
            v = PointerToValue(0);
        })
        .absentWrite("StringsAdapter", "TStrings.StringsAdapter");

    // Duplicates in TStringList travels as a plain integer, so the order of these names has to
    // match the numbers that SetDuplicates takes.
    AddConstants(r, {"dupIgnore", "dupAccept", "dupError"});

    AddClass(r, &TStringList::staticMetaObject, "TStringList");
    // Only Create, Find, Sort, Duplicates and Sorted are new here. The other entries register the
    // same functions as TStrings, so their behaviour is changed in one place.
    StdMembers(r, &TStringList::staticMetaObject)
        .get("Create", [](V& v, Args&) { v = AdoptObject(new TStringList); })
        .get("Add", StringsAdd, 1)
        .get("Clear", StringsClear)
        .get("Delete", StringsDelete, 1)
        .get("Exchange", StringsExchange, 2)
        .get("Find", [](V& v, Args& a) {
            int index = 0;
            v = V::fromBool(SL(a)->Find(TextArg(a, 0), index));
            // The index goes back through the second argument, which is why that one is marked
            // ByRef in the list of types. It is written whether or not the text was found, and
            // stays 0 if Find leaves it alone.
            a.Values[1] = V::fromInt(index);
        }, 2, {0, sk::ByRef})
        .get("IndexOf", StringsIndexOf, 1)
        .get("Insert", StringsInsert, 2)
        .get("Sort", [](V&, Args& a) { SL(a)->Sort(); })
        .getSet("Duplicates", [](V& v, Args& a) { v = V::fromInt(SL(a)->Duplicates()); },
                [](V& v, Args& a) { SL(a)->SetDuplicates(LibInt(v)); })
        .getSet("Sorted", [](V& v, Args& a) { v = V::fromBool(SL(a)->Sorted()); },
                [](V& v, Args& a) { SL(a)->SetSorted(LibBool(v)); });
}

// Streams ------------------------------------------------------------------------------------

TStream* St(const Args& a) { return Self<TStream>(a); }

// Read(var buffer, count): into the variable's own storage (4 bytes of an integer, 8 of a
// float, the characters of a text), never more; the number of bytes read.
int64_t ReadInto(Args& a) {
    // Take an integer variable, a count of 10 and a stream with 2 bytes left: the storage is 4
    // bytes, so want is 4, the read returns 2, and the new value is made of those 2 bytes followed
    // by the last 2 old ones. The result is 2.
    const QByteArray storage = StorageOf(a.arg(0));
    // A negative count becomes 0, and so does any count for a kind without storage, such as an
    // object.
    const qint64 want = std::clamp<qint64>(LibInt(a.arg(1)), 0, storage.size());
    QByteArray data(int(want), Qt::Uninitialized);
    // Shrinking to the number of bytes read drops the uninitialised tail, which must not reach the
    // script.
    data.resize(int(St(a)->Read(data.data(), want)));
    // Old bytes fill up what the stream did not deliver, so a short read leaves the rest of the
    // variable unchanged. WithStorage builds the result from the old value, which keeps its kind.
    a.Values[0] = WithStorage(a.arg(0), data + storage.mid(data.size()));
    return data.size();
}

// Write(buffer, count): from the value's own storage, never beyond it.
int64_t WriteFrom(Args& a) {
    // The bytes are in the machine's own order: on a little-endian machine the integer 1 written
    // with a count of 2 puts 01 00 into the stream.
    const QByteArray storage = StorageOf(a.arg(0));
    // A count of 10 for an integer writes 4 bytes, and a negative count writes none.
    const qint64 count = std::clamp<qint64>(LibInt(a.arg(1)), 0, storage.size());
    return St(a)->Write(storage.constData(), count);
}

void StreamRead(V& v, Args& a) { v = V::fromInt64(ReadInto(a)); }
void StreamWrite(V& v, Args& a) { v = V::fromInt64(WriteFrom(a)); }
// The offset is read as a 32-bit integer here, whereas the Position property takes 64 bits.
void StreamSeek(V& v, Args& a) { v = V::fromInt64(St(a)->Seek(LibInt(a.arg(0)), LibInt(a.arg(1)))); }

void RegisterStreams(A& r) {
    // ReadInto stores the new value in argument 0, so the methods built on it must declare that
    // argument as by reference.
    const A::Types varFirst = {sk::ByRef, 0};
    AddClass(r, &TStream::staticMetaObject, "TStream");
    StdMembers(r, &TStream::staticMetaObject)
        .get("Read", StreamRead, 2, varFirst)
        .get("ReadBuffer", [](V&, Args& a) {
            // The comparison uses the count the script asked for, not the clamped one. Reading 8
            // bytes into an integer therefore fails even on a long stream, since 4 is not 8, and a
            // negative count fails too.
            if (ReadInto(a) != LibInt(a.arg(1))) throw EReadError(QStringLiteral("Stream read error"));
        }, 2, varFirst)
        .get("Write", StreamWrite, 2)
        .get("WriteBuffer", [](V&, Args& a) {
            // The check follows the write, so bytes that were accepted stay in the stream when the
            // error is raised.
            if (WriteFrom(a) != LibInt(a.arg(1))) throw EWriteError(QStringLiteral("Stream write error"));
        }, 2)
        .get("Seek", StreamSeek, 2)
        .get("CopyFrom", [](V& v, Args& a) {
            TStream* source = ObjectArg<TStream>(a.arg(0));
            // Unlike LoadFromStream of the string lists, a missing source is an error here. The
            // count is then read with toInt64, not LibInt, so it may exceed 32 bits.
            if (!source) InvalidCast();
            v = V::fromInt64(St(a)->CopyFrom(*source, a.arg(1).toInt64()));
        }, 2)
        // Components are stored in the class library's binary form format, which has no
        // counterpart here (forms are .ui files).
        .absent("ReadComponent", "TStream.ReadComponent", 1)
        .absent("ReadComponentRes", "TStream.ReadComponentRes", 1)
        .absent("WriteComponent", "TStream.WriteComponent", 1)
        .absent("WriteComponentRes", "TStream.WriteComponentRes", 2)
        .absent("WriteDescendent", "TStream.WriteDescendent", 2)
        .absent("WriteDescendentRes", "TStream.WriteDescendentRes", 3)
        .absent("ReadResHeader", "TStream.ReadResHeader")
        .getSet("Position", [](V& v, Args& a) { v = V::fromInt64(St(a)->Position()); },
                [](V& v, Args& a) { St(a)->SetPosition(v.toInt64()); })
        .getSet("Size", [](V& v, Args& a) { v = V::fromInt64(St(a)->Size()); },
                [](V& v, Args& a) { St(a)->SetSize(v.toInt64()); });

    AddClass(r, &TFileStream::staticMetaObject, "TFileStream");
    StdMembers(r, &TFileStream::staticMetaObject).get("Create", [](V& v, Args& a) {
        // If the constructor throws, AdoptObject is never reached and no half-made stream is left
        // to the run.
        v = AdoptObject(new TFileStream(TextArg(a, 0), IntArg(a, 1)));
    }, 2);
    AddClass(r, &TMemoryStream::staticMetaObject, "TMemoryStream");
    StdMembers(r, &TMemoryStream::staticMetaObject).get("Create", [](V& v, Args&) { v = AdoptObject(new TMemoryStream); });

    AddClass(r, &TStringStream::staticMetaObject, "TStringStream");
    // Read is registered again with the same wrapper, so it needs the by-reference mark again as
    // well.
    StdMembers(r, &TStringStream::staticMetaObject)
        .get("Create", [](V& v, Args& a) { v = AdoptObject(new TStringStream(TextArg(a, 0))); }, 1)
        .get("Read", StreamRead, 2, varFirst)
        .get("ReadString", [](V& v, Args& a) { v = TextValue(Self<TStringStream>(a)->ReadString(LibInt(a.arg(0)))); }, 1)
        .get("Seek", StreamSeek, 2)
        .get("Write", StreamWrite, 2)
        .get("WriteString", [](V&, Args& a) { Self<TStringStream>(a)->WriteString(TextArg(a, 0)); }, 1)
        .get("DataString", [](V& v, Args& a) { v = TextValue(Self<TStringStream>(a)->DataString()); });
}

// TComponent ---------------------------------------------------------------------------------

TComponent* C(const Args& a) { return Self<TComponent>(a); }

// The result of a safe-call exception the object does not handle (E_UNEXPECTED).
constexpr int32_t kUnexpected = int32_t(0x8000FFFF);

void RegisterComponent(A& r) {
    // The names are offered although ComponentState and ComponentStyle, registered below as
    // absent, are not.
    AddConstants(r, {"csLoading", "csReading", "csWriting", "csDestroying", "csDesigning",
                     "csAncestor", "csUpdating", "csFixups"});
    // A list of its own, because joined to the one above these names would be counted on after
    // csFixups.
    AddConstants(r, {"csInheritable", "csCheckPropAvail"});

    AddClass(r, &TComponent::staticMetaObject, "TComponent");
    // DesignInfo, VCLComObject and Tag are fields that the wrappers read and write directly; Name
    // and ComponentIndex go through the component's own setters.
    StdMembers(r, &TComponent::staticMetaObject)
        .get("Create", [](V& v, Args& a) { v = AdoptObject(new TComponent(ObjectArg<TComponent>(a.arg(0)))); }, 1)
        .get("DestroyComponents", [](V&, Args& a) { C(a)->DestroyComponents(); })
        .get("Destroying", [](V&, Args& a) { C(a)->Destroying(); })
        // Releasing through the component-object model: nothing to release on this platform.
        .get("FreeOnRelease", [](V&, Args& a) { C(a); })
        .get("FindComponent", [](V& v, Args& a) { v = ObjectOrNil(C(a)->FindComponent(TextArg(a, 0))); }, 1)
        // Free notifications serve the class library's streaming, which scripts do not reach.
        .get("FreeNotification", [](V&, Args& a) {
            // The component and the argument are still converted as in a real call, but nothing is
            // recorded.
            C(a);
            ObjectArg<TComponent>(a.arg(0));
        }, 1)
        .get("InsertComponent", [](V&, Args& a) { C(a)->InsertComponent(ObjectArg<TComponent>(a.arg(0))); }, 1)
        .get("RemoveComponent", [](V&, Args& a) { C(a)->RemoveComponent(ObjectArg<TComponent>(a.arg(0))); }, 1)
        .get("GetParentComponent", [](V& v, Args& a) { v = ObjectOrNil(C(a)->GetParentComponent()); })
        .get("HasParent", [](V& v, Args& a) { v = V::fromBool(C(a)->HasParent()); })
        .get("SafeCallException", [](V& v, Args& a) {
            C(a);
            // Both arguments are ignored. As a signed 32-bit integer the script sees -2147418113.
            v = V::fromInt(kUnexpected);
        }, 2)
        .absent("ComObject", "TComponent.ComObject")
        .iget("Components", [](V& v, Args& a) { v = ObjectToValue(C(a)->Components(IntArg(a, 0))); })
        .get("ComponentCount", [](V& v, Args& a) { v = V::fromInt(C(a)->ComponentCount()); })
        .getSet("ComponentIndex", [](V& v, Args& a) { v = V::fromInt(C(a)->ComponentIndex()); },
                [](V& v, Args& a) { C(a)->SetComponentIndex(LibInt(v)); })
        .absent("ComponentState", "TComponent.ComponentState")
        .absent("ComponentStyle", "TComponent.ComponentStyle")
        .getSet("DesignInfo", [](V& v, Args& a) { v = V::fromInt(C(a)->DesignInfo); },
                [](V& v, Args& a) { C(a)->DesignInfo = LibInt(v); })
        .get("Owner", [](V& v, Args& a) { v = ObjectOrNil(C(a)->Owner()); })
        .getSet("VCLComObject", [](V& v, Args& a) { v = PointerToValue(C(a)->VCLComObject); },
                [](V& v, Args& a) { C(a)->VCLComObject = ValueToPointer(v); })
        .getSet("Name", [](V& v, Args& a) { v = TextValue(C(a)->Name()); },
                [](V& v, Args& a) { C(a)->SetName(LibText(v)); })
        .getSet("Tag", [](V& v, Args& a) { v = V::fromInt(C(a)->Tag); },
                [](V& v, Args& a) { C(a)->Tag = LibInt(v); });
}

// One factory serves both event types, since the class holds the code of each; the caller receives
// the new object and has to own it.
TScriptInterpEvent* NewClassesEvent() { return new TScriptInterpClassesEvent; }

}  // namespace

// Events -------------------------------------------------------------------------------------

void TScriptInterpClassesEvent::Notify(TScriptInterpEvent* event, QObject* sender) {
    // No argument block is passed because nothing has to be read back: the sender is an input
    // only, and the procedure's result is dropped.
    event->callFunction(nullptr, {ObjectToValue(sender)});
}

// The script procedure may change the call-help flag, so the arguments have to outlive the call.
// They are kept in the event's own block, passed in by address, and the flag is read from there
// afterwards.
bool TScriptInterpClassesEvent::Help(TScriptInterpEvent* event, uint16_t command, int32_t data, bool& callHelp) {
    TScriptInterpArgs& args = event->ownArgs();
    const V result = event->callFunction(&args, {V::fromWord(command), V::fromInt(data), V::fromBool(callHelp)});
    // Index 2 is the flag's place in the list above and must follow any change to that list. If
    // the call throws, the caller's flag keeps its old value.
    callHelp = args.arg(2).toBool();
    return result.toBool();
}

// The constants that belong to no single class come first, then the classes with their members,
// the two event handlers and finally the classes registered by meta-object alone.
void RegisterClassesAdapter(TScriptInterpAdapter& r) {
    AddConstants(r, {"taLeftJustify", "taRightJustify", "taCenter"});
    AddConstants(r, {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
    RegisterList(r);
    RegisterPersistent(r);
    RegisterStrings(r);
    RegisterStreams(r);
    RegisterComponent(r);
    // Handlers with different signatures are stored under one function-pointer type. Such a
    // pointer may be called only after a cast back to its real type, here TNotifyEventCode, so the
    // signature of Notify and that alias must change together.
    r.AddHandler(kUnit, QStringLiteral("TNotifyEvent"), NewClassesEvent,
                 reinterpret_cast<TScriptInterpEventCode>(&TScriptInterpClassesEvent::Notify));
    // The same holds for Help and THelpEventCode.
    r.AddHandler(kUnit, QStringLiteral("THelpEvent"), NewClassesEvent,
                 reinterpret_cast<TScriptInterpEventCode>(&TScriptInterpClassesEvent::Help));

    // The class library's registry of classes, for reading forms by class name.
    for (const QMetaObject* cls : {&TPersistent::staticMetaObject, &TCollection::staticMetaObject,
                                   &TCollectionItem::staticMetaObject, &TStrings::staticMetaObject,
                                   &TStringList::staticMetaObject, &TComponent::staticMetaObject})
        RegisterPersistentClass(cls);
    // Each exception class declared in the ScriptClass namespace above is listed here once; one
    // added there needs an entry here to be registered as well.
    for (const QMetaObject* cls :
         {&ScriptClass::EListError::staticMetaObject, &ScriptClass::EStringListError::staticMetaObject,
          &ScriptClass::EStreamError::staticMetaObject, &ScriptClass::EFCreateError::staticMetaObject,
          &ScriptClass::EFOpenError::staticMetaObject, &ScriptClass::EReadError::staticMetaObject,
          &ScriptClass::EWriteError::staticMetaObject, &ScriptClass::EComponentError::staticMetaObject})
        RegisterScriptExceptionClass(cls);
}

#include "StdClasses.moc"
