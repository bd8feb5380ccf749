/*
 * Writes a run's result straight to a stream and checks each write and the final flush, turning
 * any failure into a FileError that carries errno's reason.
 */
#include "files/output.h"

#include "files/messages.h"

#include <cerrno>
#include <ostream>

namespace kandelo::files {

void StreamOutput::write(std::string_view bytes)
{
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream_)
        throw FileError(message::cannotWriteStandardOutput(errno));
}

void StreamOutput::commit()
{
    stream_.flush();
    if (!stream_)
        throw FileError(message::cannotWriteStandardOutput(errno));
}

} // namespace kandelo::files
