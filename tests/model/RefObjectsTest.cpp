/*
 * Checks how the element, size, colour and coordinate references start out, clear, copy, go to XML
 * and back, and follow the reference data. An id of -1 marks a cleared reference, yet a new object
 * need not start there. Objects are filled through setters or XML text and read back through
 * getters, so each test stands alone. Only the catalogue test installs shared reference data, and
 * just for its own scope.
 */
#include "model/RefObjects.h"

#include "model/RefData.h"

#include "lib/XMLException.h"

#include <gtest/gtest.h>
#include <memory>

TEST(RefObjects, NewObjects) {
    TElem_Type elem;
    EXPECT_EQ(elem.ID(), 0);
    EXPECT_EQ(elem.Caption(), "");
    elem.SetCaption("x");
    // Clear does not restore the state of a new object: the id goes from 0 to -1, so code testing
    // for "empty" has to expect both.
    elem.Clear();
    EXPECT_EQ(elem.ID(), -1);
    EXPECT_EQ(elem.Caption(), "");

    TRazm_Type razm;
    // Unlike the element and the colour, a size already starts at -1.
    EXPECT_EQ(razm.ID(), -1);
    EXPECT_EQ(razm.Tolst(), Fixed(0));

    TColor_Type color;
    EXPECT_EQ(color.RecID(), 0);
    color.SetValues("K1", u"Бук"_qs);
    color.SetRecID(4);
    color.Clear();
    EXPECT_EQ(color.RecID(), -1);
    EXPECT_EQ(color.KodKolor(), "");
    EXPECT_EQ(color.NameColor(), "");

    TMyCoord point;
    EXPECT_EQ(point.X(), Fixed(0));
    EXPECT_EQ(point.Y(), Fixed(0));
    EXPECT_EQ(point.H(), Fixed(0));
}

TEST(RefObjects, SizeReferenceIsClearedEvenWhenCreatedFromText) {
    // Create hands over ownership, and the object comes back cleared: the 5 in the text is lost.
    std::unique_ptr<TRazm_Type> created(TRazm_Type::Create("<Razm_Type><ID>5</ID></Razm_Type>"));
    EXPECT_EQ(created->ID(), -1);

    TRazm_Type read;  // reading into an existing object does take the text
    // The stored text uses a decimal comma, while Fixed::parse below is given a point for the same
    // 18.5.
    read.SetXML("<Razm_Type><ID>5</ID><Caption>A18</Caption><Tolst>18,5</Tolst></Razm_Type>");
    EXPECT_EQ(read.ID(), 5);
    EXPECT_EQ(read.Caption(), "A18");
    EXPECT_EQ(read.Tolst(), *Fixed::parse(u"18.5"));

    read.SetRazmer(600);
    // ClearID drops only the id and caption; both dimensions survive until Clear.
    read.ClearID();
    EXPECT_EQ(read.ID(), -1);
    EXPECT_EQ(read.Caption(), "");
    EXPECT_EQ(read.Tolst(), *Fixed::parse(u"18.5"));
    EXPECT_EQ(read.Razmer(), Fixed(600));
    read.Clear();
    EXPECT_EQ(read.Tolst(), Fixed(0));
    EXPECT_EQ(read.Razmer(), Fixed(0));
}

TEST(RefObjects, Copies) {
    TRazm_Type razmFrom, razmTo;
    razmFrom.SetID(3);
    razmFrom.SetCaption("C");
    razmFrom.SetTolst(16);
    razmFrom.SetRazmer(450);
    razmTo.Assign(&razmFrom);
    EXPECT_EQ(PropertiesToXML(&razmTo), PropertiesToXML(&razmFrom));

    TColor_Type colorFrom, colorTo;
    colorFrom.SetValues("K7", u"Венге"_qs);
    colorFrom.SetRecID(70);
    // The target gets an id different from the source's 70, so an overwritten one would show.
    colorTo.SetRecID(12);
    colorTo.Assign(&colorFrom);
    EXPECT_EQ(colorTo.KodKolor(), "K7");
    EXPECT_EQ(colorTo.NameColor(), u"Венге"_qs);
    EXPECT_EQ(colorTo.RecID(), 12);  // keeps its own record id

    TElem_Type elemFrom, elemTo;
    elemFrom.SetID(14);
    elemFrom.SetCaption(u"Лампа"_qs);
    elemTo.Assign(&elemFrom);
    EXPECT_EQ(elemTo.ID(), 14);
    EXPECT_EQ(elemTo.Caption(), u"Лампа"_qs);

    TMyCoord pointFrom, pointTo;
    pointFrom.SetX(10);
    pointFrom.SetY(20);
    pointFrom.SetH(*Fixed::parse(u"0.5"));
    pointTo.Assign(&pointFrom);
    EXPECT_EQ(pointTo.X(), Fixed(10));
    EXPECT_EQ(pointTo.Y(), Fixed(20));
    EXPECT_EQ(pointTo.H(), *Fixed::parse(u"0.5"));

    // A source of another class or a null one must raise an error, not leave the target quietly
    // unchanged.
    EXPECT_THROW(elemTo.Assign(&razmFrom), EConvertError);
    EXPECT_THROW(colorTo.Assign(nullptr), EConvertError);
    EXPECT_THROW(pointTo.Assign(&elemFrom), EConvertError);
}

TEST(RefObjects, StoredForms) {
    TMyCoord point;
    point.SetX(100);
    point.SetY(*Fixed::parse(u"0.15"));
    point.SetH(-5);
    const QByteArray xml = point.GetInnerXML();
    // Fields are written as H, X, Y whatever order they were set in, each ending in CR LF.
    EXPECT_EQ(xml, "<H>-5</H>\r\n<X>100</X>\r\n<Y>0,15</Y>\r\n");
    TMyCoord back;
    back.SetInnerXML(xml);
    EXPECT_EQ(back.X(), point.X());
    EXPECT_EQ(back.Y(), point.Y());
    EXPECT_EQ(back.H(), point.H());
    EXPECT_EQ(back.Count(), 0);

    TColor_Type color;
    color.SetValues("K1", u"Бук"_qs);
    color.SetRecID(4);
    EXPECT_EQ(color.GetTagName(), "Color_Type");
    TColor_Type colorBack;
    colorBack.SetInnerXML(color.GetInnerXML());
    EXPECT_EQ(colorBack.GetInnerXML(), color.GetInnerXML());
    // The record id does travel through XML, although Assign leaves it alone.
    EXPECT_EQ(colorBack.RecID(), 4);
}

TEST(RefObjects, SizeValueList) {
    TRazm_Curr_Collection sizes;
    sizes.Add()->SetRazm(300);
    sizes.Add()->SetRazm(*Fixed::parse(u"450.5"));
    EXPECT_EQ(sizes.RazmCurr(1)->Razm(), *Fixed::parse(u"450.5"));
    EXPECT_THROW(sizes.GetItem(2), EListError);

    TRazm_Curr_Collection copy;
    // This item must vanish: Assign replaces the list, giving 2 items and not 3.
    copy.Add()->SetRazm(1);
    copy.Assign(&sizes);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetItem(0)->Razm(), Fixed(300));
    EXPECT_EQ(copy.GetItem(1)->Razm(), *Fixed::parse(u"450.5"));
    EXPECT_EQ(copy.GetInnerXML(), sizes.GetInnerXML());
}

// The references ask the current reference data to re-point them; without one they stay.
TEST(RefObjects, CatalogueChecksGoThroughTheReferenceData) {
    TRazm_Type razm;
    TColor_Type color;
    color.SetRecID(5);
    razm.CheckDB(3);  // nothing installed: unchanged
    color.CheckDB(8);
    EXPECT_EQ(razm.ID(), -1);
    EXPECT_EQ(color.RecID(), 5);

    // Declared before the scoped installer, so it is destroyed after it and the pointer stays
    // valid throughout.
    MemoryRefData ref;
    RefSize size;
    size.recId = 77;
    size.typeId = 3;
    ref.sizes.Add(size);
    ScopedRefData current(&ref);
    // Type 3 matches the size record, whose recId 77 becomes the id.
    razm.CheckDB(3);
    color.CheckDB(8);  // size record 8 has no colour prices
    EXPECT_EQ(razm.ID(), 77);
    EXPECT_EQ(color.RecID(), -1);
}
