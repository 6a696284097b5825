// The target that compiles the shared precompiled header (cmake/pch/DedarPch.h).
