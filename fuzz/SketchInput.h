#pragma once
// A fuzz input read as the XML text of a stored sketch, for the targets that go on to work
// with the model (those that link the model library).
#include "lib/XMLException.h"
#include "model/ModelDedar.h"
#include "platform/base/LibErrors.h"

#include <QByteArrayView>
#include <stdexcept>

// Reads the text into the model; false when the reader refused it with one of its own errors
// (text that is no sketch, a value that is no number, a number beyond its range).
inline bool ReadSketchText(TModelDedar_ListCollection& model, QByteArrayView data) {
    try {
        model.LoadFromXMLText(data);
        return true;
    } catch (const EXMLException&) {
        return false;
    } catch (const EConvertError&) {
        return false;
    } catch (const std::range_error&) {
        return false;
    }
}
