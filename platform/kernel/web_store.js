// The device's store in a page: a folder of the page's file system whose every file and folder is
// kept in the site's own storage (localStorage), written there before the call that changed it
// returns. What the storage refuses (it is full, or the browser gives the page none) fails that
// call as a full disk does, and what was kept before stays: the layer then keeps the previous file,
// as it does on a full disk on the desktop.
//
// One key a file or folder: the prefix, then its path from the store's root. A folder's value is
// "d" and its mode in octal; a file's "f", its mode in octal, ":" and its bytes in base64. The
// layer's own passing files (its names starting ".vornik-": the lock, files written aside) stay in
// memory only.
mergeInto(LibraryManager.library, {
  $VornikStore__deps: ['$FS', '$MEMFS'],
  $VornikStore: {
    prefix: 'vornik:store:',
    storage: null,
    dirOps: null,
    fileOps: null,

    isPassing: function (path) {
      return path.split('/').some(function (part) {
        return part.slice(0, 8).toLowerCase() === '.vornik-';
      });
    },

    // The path of a node from the store's root; '' for the root.
    pathOf: function (node) {
      var parts = [];
      for (; node.parent !== node; node = node.parent) parts.unshift(node.name);
      return parts.join('/');
    },

    pathIn: function (parent, name) {
      var above = VornikStore.pathOf(parent);
      return above ? above + '/' + name : name;
    },

    encode: function (bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    },

    decode: function (text) {
      var binary = atob(text);
      var bytes = new Uint8Array(binary.length);
      for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      return bytes;
    },

    folderValue: function (mode) {
      return 'd' + (mode & 4095).toString(8);
    },

    fileValue: function (mode, bytes) {
      return 'f' + (mode & 4095).toString(8) + ':' + VornikStore.encode(bytes);
    },

    valueOf: function (node) {
      return FS.isDir(node.mode) ? VornikStore.folderValue(node.mode)
                                 : VornikStore.fileValue(node.mode, MEMFS.getFileDataAsTypedArray(node));
    },

    // The paths of a node and of what is below it, with their nodes: what a rename moves.
    entriesOf: function (node, path, entries) {
      entries.push([path, node]);
      if (FS.isDir(node.mode)) {
        Object.keys(node.contents).forEach(function (name) {
          VornikStore.entriesOf(node.contents[name], path + '/' + name, entries);
        });
      }
      return entries;
    },

    // `value` makes the stored text, only for what is stored: a passing file's bytes are never encoded.
    keep: function (path, value) {
      if (VornikStore.isPassing(path)) return;
      var text = value();
      try {
        if (!VornikStore.storage) throw new Error('no storage');
        VornikStore.storage.setItem(VornikStore.prefix + path, text);
      } catch (e) {
        throw new FS.ErrnoError({{{ cDefine('ENOSPC') }}});
      }
    },

    forget: function (path) {
      if (VornikStore.isPassing(path) || !VornikStore.storage) return;
      try {
        VornikStore.storage.removeItem(VornikStore.prefix + path);
      } catch (e) {
        throw new FS.ErrnoError({{{ cDefine('EIO') }}});
      }
    },

    // A file's bytes after a write of `length` bytes of `buffer` from `offset`, at `position`.
    written: function (node, buffer, offset, length, position) {
      var old = MEMFS.getFileDataAsTypedArray(node);
      var bytes = new Uint8Array(Math.max(old.length, position + length));
      bytes.set(old);
      bytes.set(buffer.subarray(offset, offset + length), position);
      return bytes;
    },

    adopt: function (node) {
      if (!VornikStore.dirOps) VornikStore.makeOps();
      var ops = FS.isDir(node.mode) ? VornikStore.dirOps : VornikStore.fileOps;
      node.node_ops = ops.node;
      node.stream_ops = ops.stream;
      return node;
    },

    // MEMFS's operations, each of those that change something keeping the change first: when the
    // storage refuses it, nothing has changed.
    makeOps: function () {
      var memfsDir = MEMFS.ops_table.dir, memfsFile = MEMFS.ops_table.file;
      VornikStore.dirOps = {
        node: {
          getattr: memfsDir.node.getattr,
          lookup: memfsDir.node.lookup,
          readdir: memfsDir.node.readdir,
          setattr: function (node, attr) {
            if (attr.mode !== undefined) {
              VornikStore.keep(VornikStore.pathOf(node), function () { return VornikStore.folderValue(attr.mode); });
            }
            memfsDir.node.setattr(node, attr);
          },
          // Only files and folders: no links, pipes or devices in the store.
          mknod: function (parent, name, mode, dev) {
            if (!FS.isDir(mode) && !FS.isFile(mode)) throw new FS.ErrnoError({{{ cDefine('EPERM') }}});
            VornikStore.keep(VornikStore.pathIn(parent, name), function () {
              return FS.isDir(mode) ? VornikStore.folderValue(mode) : VornikStore.fileValue(mode, new Uint8Array(0));
            });
            return VornikStore.adopt(memfsDir.node.mknod(parent, name, mode, dev));
          },
          symlink: function () {
            throw new FS.ErrnoError({{{ cDefine('EPERM') }}});
          },
          rename: function (node, newParent, newName) {
            var from = VornikStore.pathOf(node), to = VornikStore.pathIn(newParent, newName);
            var moved = VornikStore.entriesOf(node, from, []);
            var target = newParent.contents[newName];
            var replaced = target ? VornikStore.entriesOf(target, to, []) : [];
            moved.forEach(function (entry) {
              VornikStore.keep(to + entry[0].slice(from.length), function () { return VornikStore.valueOf(entry[1]); });
            });
            memfsDir.node.rename(node, newParent, newName);
            if (target && target !== node) target.vornikGone = true;
            var kept = {};
            moved.forEach(function (entry) { kept[to + entry[0].slice(from.length)] = true; });
            moved.concat(replaced).forEach(function (entry) {
              if (!kept[entry[0]]) VornikStore.forget(entry[0]);
            });
          },
          unlink: function (parent, name) {
            VornikStore.forget(VornikStore.pathIn(parent, name));
            // A handle may still be open on it: what is written there now is kept nowhere.
            parent.contents[name].vornikGone = true;
            memfsDir.node.unlink(parent, name);
          },
          rmdir: function (parent, name) {
            memfsDir.node.rmdir(parent, name);
            VornikStore.forget(VornikStore.pathIn(parent, name));
          },
        },
        stream: memfsDir.stream,
      };
      VornikStore.fileOps = {
        node: {
          getattr: memfsFile.node.getattr,
          setattr: function (node, attr) {
            if (!node.vornikGone && (attr.mode !== undefined || attr.size !== undefined)) {
              VornikStore.keep(VornikStore.pathOf(node), function () {
                var bytes = MEMFS.getFileDataAsTypedArray(node);
                if (attr.size !== undefined) {
                  var sized = new Uint8Array(attr.size);
                  sized.set(bytes.subarray(0, Math.min(bytes.length, attr.size)));
                  bytes = sized;
                }
                return VornikStore.fileValue(attr.mode !== undefined ? attr.mode : node.mode, bytes);
              });
            }
            memfsFile.node.setattr(node, attr);
          },
        },
        stream: {
          llseek: memfsFile.stream.llseek,
          read: memfsFile.stream.read,
          write: function (stream, buffer, offset, length, position, canOwn) {
            var node = stream.node;
            if (length > 0 && !node.vornikGone) {
              VornikStore.keep(VornikStore.pathOf(node), function () {
                return VornikStore.fileValue(node.mode, VornikStore.written(node, buffer, offset, length, position));
              });
            }
            return memfsFile.stream.write(stream, buffer, offset, length, position, canOwn);
          },
        },
      };
    },

    // What the storage holds, as files and folders under the root. An entry that cannot be read
    // (not one of ours, or damaged) is left where it is and skipped.
    load: function (root) {
      var storage = VornikStore.storage, entries = [];
      for (var i = 0; i < storage.length; ++i) {
        var key = storage.key(i);
        if (key && key.slice(0, VornikStore.prefix.length) === VornikStore.prefix) {
          entries.push([key.slice(VornikStore.prefix.length), storage.getItem(key)]);
        }
      }
      // Folders before what they hold.
      entries.sort(function (a, b) {
        return a[0].split('/').length - b[0].split('/').length || (a[0] < b[0] ? -1 : 1);
      });
      entries.forEach(function (entry) {
        try {
          VornikStore.place(root, entry[0], entry[1]);
        } catch (e) {
          err('vornik: the stored entry "' + entry[0] + '" cannot be read; it is skipped');
        }
      });
    },

    place: function (root, path, value) {
      var parts = path.split('/');
      var valid = parts.every(function (part) {
        return part.length > 0 && part.length < 256 && part !== '.' && part !== '..' && part.indexOf('\0') < 0;
      });
      var kind = value ? value.charAt(0) : '';
      var colon = value ? value.indexOf(':') : -1;
      var modeText = kind === 'f' ? value.slice(1, colon) : value.slice(1);
      if (!valid || VornikStore.isPassing(path) || !/^[0-7]{1,4}$/.test(modeText) || (kind !== 'd' && (kind !== 'f' || colon < 0))) {
        throw new Error('not an entry');
      }
      var mode = parseInt(modeText, 8) & 511;
      var parent = root;
      for (var p = 0; p < parts.length - 1; ++p) {
        var next = parent.contents[parts[p]];
        if (!next) next = VornikStore.adopt(MEMFS.createNode(parent, parts[p], {{{ cDefine('S_IFDIR') }}} | 511, 0));
        if (!FS.isDir(next.mode)) throw new Error('a file where a folder stands');
        parent = next;
      }
      var name = parts[parts.length - 1], there = parent.contents[name];
      if (kind === 'd') {
        if (there && !FS.isDir(there.mode)) throw new Error('a file where a folder stands');
        if (there) there.mode = {{{ cDefine('S_IFDIR') }}} | mode;
        else VornikStore.adopt(MEMFS.createNode(parent, name, {{{ cDefine('S_IFDIR') }}} | mode, 0));
        return;
      }
      if (there) throw new Error('a folder where a file stands');
      var bytes = VornikStore.decode(value.slice(colon + 1));
      var file = VornikStore.adopt(MEMFS.createNode(parent, name, {{{ cDefine('S_IFREG') }}} | mode, 0));
      file.contents = bytes;
      file.usedBytes = bytes.length;
    },

    type: {
      mount: function (mount) {
        return VornikStore.adopt(MEMFS.mount(mount));
      },
    },
  },

  vornik_store_mount__deps: ['$VornikStore', '$FS'],
  vornik_store_mount: function (rootPath) {
    rootPath = UTF8ToString(rootPath);
    var storage = null;
    try {
      storage = window.localStorage;
      storage.getItem(VornikStore.prefix);
    } catch (e) {
      storage = null;
    }
    VornikStore.storage = storage;
    FS.mkdirTree(rootPath);
    FS.mount(VornikStore.type, {}, rootPath);
    if (!storage) return 0;
    VornikStore.load(FS.lookupPath(rootPath).node);
    return 1;
  },
});
