#pragma once

namespace Vela::Serialization
{
class IReadDataStream;
class IWriteDataStream;
}

// The stored form of the objects that hold one number (constant, constant function,
// constant binary function): the double "value".
namespace Vela::Math::ConstantValue
{
// What the stream's double writer answers.
bool Write(Serialization::IWriteDataStream& stream, double value);
// True when the stream holds "value". Without it, a complete stream resets value to 0
// and answers false; an incremental stream keeps value and answers true.
bool Read(Serialization::IReadDataStream const& stream, double& value);
}
