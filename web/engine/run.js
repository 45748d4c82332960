// One whole run of a program inside an engine module (plyfail-engine.js),
// synchronously: the files are laid in a fresh directory of the module's
// file system, the program runs there, and every file it leaves is read
// back before the directory goes. Used by the worker (worker.js) and by
// anything else that holds a module, such as a test under Node.
'use strict';

const PlyfailRun = (() => {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');
  let runs = 0;

  const bytesOf = (content) => (typeof content === 'string' ? encoder.encode(content) : content);

  function writeTree(FS, directory, files) {
    for (const [name, content] of Object.entries(files || {})) {
      const parts = name.split('/').filter((part) => part !== '' && part !== '.');
      let path = directory;
      for (const part of parts.slice(0, -1)) {
        path += '/' + part;
        if (!FS.analyzePath(path).exists) FS.mkdir(path);
      }
      FS.writeFile(path + '/' + parts[parts.length - 1], bytesOf(content));
    }
  }

  // Every regular file under `directory`, by its path relative to it.
  function readTree(FS, directory, prefix, into) {
    for (const name of FS.readdir(directory)) {
      if (name === '.' || name === '..') continue;
      const path = directory + '/' + name;
      const mode = FS.stat(path).mode;
      if (FS.isDir(mode)) readTree(FS, path, prefix + name + '/', into);
      else if (FS.isFile(mode)) into[prefix + name] = FS.readFile(path);
    }
    return into;
  }

  function removeTree(FS, directory) {
    for (const name of FS.readdir(directory)) {
      if (name === '.' || name === '..') continue;
      const path = directory + '/' + name;
      if (FS.isDir(FS.lstat(path).mode)) removeTree(FS, path);
      else FS.unlink(path);
    }
    FS.rmdir(directory);
  }

  // Copies `bytes` into the module's memory, NUL-terminated.
  function allocate(Module, bytes) {
    const pointer = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, pointer);
    Module.HEAPU8[pointer + bytes.length] = 0;
    return pointer;
  }

  function output(Module, stream) {
    const pointer = Module._plyfail_output(stream);
    return Module.HEAPU8.slice(pointer, pointer + Module._plyfail_output_size(stream));
  }

  // {status, stdout, stderr, files}: texts, or Uint8Arrays with
  // options.bytes.
  function run(Module, program, args, files, stdin, options) {
    const FS = Module.FS;
    const directory = '/run' + ++runs;
    FS.mkdir(directory);
    const pointers = [];
    try {
      writeTree(FS, directory, files);
      FS.chdir(directory);
      const packed = [];
      for (const arg of args || []) packed.push(...encoder.encode(String(arg)), 0);
      const input = bytesOf(stdin || '');
      pointers.push(allocate(Module, encoder.encode(program)), allocate(Module, Uint8Array.from(packed)),
        allocate(Module, input));
      const status = Module._plyfail_run(pointers[0], pointers[1], (args || []).length, pointers[2],
        input.length);
      const asText = options && options.bytes ? (bytes) => bytes : (bytes) => decoder.decode(bytes);
      const left = readTree(FS, directory, '', {});
      const result = {status, stdout: asText(output(Module, 1)), stderr: asText(output(Module, 2)), files: {}};
      for (const [name, bytes] of Object.entries(left)) result.files[name] = asText(bytes);
      return result;
    } finally {
      for (const pointer of pointers) Module._free(pointer);
      FS.chdir('/');
      removeTree(FS, directory);
    }
  }

  return {run};
})();

if (typeof module !== 'undefined') module.exports = PlyfailRun;
