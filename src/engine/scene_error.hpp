// The one error scene data raises: it names the file, the object and the field.
// A component that finds bad data in its awake() during a load may leave the
// file empty; the loader fills in the file it is reading.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/printable.hpp"

namespace engine {

class SceneError : public std::runtime_error {
public:
    SceneError(std::string file, std::string object, std::string field, const std::string& what)
        // One line whatever the names hold (see printable()); the parts stay as read.
        : std::runtime_error(printable(file + ": object \"" + object + "\"" +
                                       (field.empty() ? "" : ", field \"" + field + "\"") + ": " +
                                       what)),
          file_(std::move(file)),
          object_(std::move(object)),
          field_(std::move(field)),
          reason_(what) {}
    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& field() const { return field_; }
    // The message without the file, object and field.
    const std::string& reason() const { return reason_; }

private:
    std::string file_, object_, field_, reason_;
};

// A load or a template copy that would take the scene past its object limit.
class ObjectLimitError final : public SceneError {
public:
    using SceneError::SceneError;
};

}  // namespace engine
